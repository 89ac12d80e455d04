/*
 * Wraps one function in a job: the launcher stores it, a worker thread calls it through execute(),
 * and a false return passes the error that it set to _korvan_vfs_job_error.
 */
#include "vfs/jobs/korvan-vfs-simple-job.h"

struct KorvanVfsSimpleJob::State : StateOf<KorvanVfsSimpleJob> {
  using StateOf::StateOf;

  static void class_init(Class* klass) { klass->execute = method<&State::execute>; }

  void execute() {
    Error error;
    if (!function(self, error.out()))
      _korvan_vfs_job_error(self, error);
  }

  KorvanVfsSimpleJobFunc function;
};

GType korvan_vfs_simple_job_get_type() {
  static const GType type = register_type<KorvanVfsSimpleJob>(
      "KorvanVfsSimpleJob", korvan_vfs_interactive_job_get_type());
  return type;
}

Ref<KorvanVfsJob> korvan_vfs_simple_job_launch(KorvanVfsSimpleJobFunc function) {
  const auto job = adopt(new_object<KorvanVfsSimpleJob>(korvan_vfs_simple_job_get_type()));
  // Set before the launch, since a worker may call execute() at once, and calling an empty
  // std::function throws.
  job->state->function = std::move(function);
  return share(korvan_vfs_job_launch(job));
}
