// Typed views and owners of the GLists that public functions and signals carry.
#pragma once

#include "base/owned.h"
#include "base/ref.h"

#include <initializer_list>
#include <iterator>

template <typename T> class ListIterator {
public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = T*;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = T*;

  ListIterator() = default;
  explicit ListIterator(const GList* link) : link_(link) {}

  T* operator*() const { return static_cast<T*>(link_->data); }
  bool operator==(const ListIterator&) const = default;

  ListIterator& operator++() {
    link_ = link_->next;
    return *this;
  }

  ListIterator operator++(int) { return ListIterator(std::exchange(link_, link_->next)); }

private:
  const GList* link_ = nullptr;
};

// A borrowed list: the type of a list parameter.
template <typename T> class ListView {
public:
  using Element = T;

  ListView() = default;
  ListView(GList* head) : head_(head) {}

  GList* get() const { return head_; }
  ListIterator<T> begin() const { return ListIterator<T>(head_); }
  ListIterator<T> end() const { return {}; }

  bool empty() const { return head_ == nullptr; }
  bool has_one() const { return head_ && !head_->next; }
  T* front() const { return *begin(); }
  // Walks the list.
  size_t count() const { return g_list_length(head_); }

protected:
  GList* head_ = nullptr;
};

// A list that owns its links, and lets go of its elements with `Release`.
template <typename T, typename Release> class OwningList : public ListView<T> {
public:
  OwningList() = default;
  explicit OwningList(GList* head) : ListView<T>(head), tail_(g_list_last(head)) {}
  OwningList(OwningList&& other) noexcept { swap(other); }
  ~OwningList() { clear(); }

  OwningList& operator=(OwningList&& other) noexcept {
    OwningList(std::move(other)).swap(*this);
    return *this;
  }

  void swap(OwningList& other) noexcept {
    std::swap(this->head_, other.head_);
    std::swap(tail_, other.tail_);
  }

  void clear() {
    g_list_free_full(release(), [](gpointer element) { Release{}(static_cast<T*>(element)); });
  }

  void reverse() {
    tail_ = this->head_;
    this->head_ = g_list_reverse(this->head_);
  }

  // Hands links and elements to code that will free them.
  [[nodiscard]] GList* release() {
    tail_ = nullptr;
    return std::exchange(this->head_, nullptr);
  }

  // Both take over whatever claim on the element `Release` gives up.
  void adopt_back(T* element) {
    tail_ = g_list_last(g_list_append(tail_, element));
    if (!this->head_)
      this->head_ = tail_;
  }

  void adopt_front(T* element) {
    this->head_ = g_list_prepend(this->head_, element);
    if (!tail_)
      tail_ = this->head_;
  }

private:
  GList* tail_ = nullptr;
};

struct KeepElement {
  void operator()(const void*) const {}
};

template <typename T> struct UnrefElement {
  void operator()(T* element) const { RefTraits<T>::unref(element); }
};

// Owns the links only, as gtk_container_get_children() returns them.
template <typename T> using ShallowList = OwningList<T, KeepElement>;

// Owns the links and the data, as gtk_tree_selection_get_selected_rows() returns them.
template <typename T> using OwnedList = OwningList<T, Deleter<T>>;

// Owns the links and one reference to every element.
template <typename T> class RefList : public OwningList<T, UnrefElement<T>> {
  using Base = OwningList<T, UnrefElement<T>>;

public:
  RefList() = default;
  RefList(std::initializer_list<T*> elements) { append(elements); }
  RefList(const RefList& other) : RefList(ListView<T>(other)) {}
  RefList(RefList&&) noexcept = default;
  explicit RefList(ListView<T> elements) { append(elements); }

  RefList& operator=(RefList other) noexcept {
    this->swap(other);
    return *this;
  }

  static RefList adopt(GList* head) {
    RefList list;
    Base(head).swap(list);
    return list;
  }

  void push_back(Ref<T> element) { this->adopt_back(element.release()); }
  void push_back(T* element) { push_back(share(element)); }
  void push_front(Ref<T> element) { this->adopt_front(element.release()); }
  void push_front(T* element) { push_front(share(element)); }

  void append(const auto& elements) {
    for (T* element : elements)
      push_back(element);
  }
};
