set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)

add_compile_options(
  -Wall -Wextra -Werror -Wformat-security -Wimplicit-fallthrough
  -Wno-missing-field-initializers # the toolkit's tables end in members that are meant to stay zero
  -Wno-invalid-offsetof           # class structures inherit, yet keep their C layout
  -Wno-deprecated-declarations    # all of GTK+ 2 is, from where GLib stands
  -fPIC "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")
add_compile_definitions(GLIB_DISABLE_DEPRECATION_WARNINGS _FILE_OFFSET_BITS=64)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Catches a Ref or a std::string that is handed to a variadic function as it is.
  add_compile_options(-Wconditionally-supported)
  # GCC 12 sees overlapping copies in ordinary std::string concatenation.
  add_compile_options(-Wno-restrict)
endif()

if(SORBANEL_SANITIZERS)
  # The toolkit's enumerations carry more values than C++ thinks they can hold.
  add_compile_options(-fsanitize=${SORBANEL_SANITIZERS} -fno-sanitize=enum
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${SORBANEL_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
      CCACHE_DEPEND=1 CCACHE_INODECACHE=1 # both spare it reading the precompiled header again and again
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# A precompiled header that other targets share with target_precompile_headers(… REUSE_FROM name).
function(add_precompiled_headers name)
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE PkgConfig::GLIB PkgConfig::GTK)
  target_precompile_headers(${name} PRIVATE
    <gtk/gtk.h> <algorithm> <array> <atomic> <deque> <functional> <map> <memory> <mutex> <optional>
    <span> <string> <unordered_map> <unordered_set> <variant> <vector> ${ARGN})
endfunction()
