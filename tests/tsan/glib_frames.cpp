// Frames of their own in ThreadSanitizer's reports for what GLib does on the threads that it
// starts and for the cancelling of a call. GLib is not instrumented, so a report shows only the one
// frame of it that called the C library, mostly without a name. The program's definitions of these
// two functions take the place of GLib's and call GLib's, so that the suppressions can name them
// in place of GLib's libraries whole (tests/thread_sanitizer.supp).

#include <dlfcn.h>
#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>

namespace {

template <typename Function>
Function TheLibrarys(const char* name) {
  void* found = dlsym(RTLD_NEXT, name);
  if (!found) {
    std::fprintf(stderr, "GLib has no %s to call\n", name);
    std::abort();
  }
  return reinterpret_cast<Function>(found);
}

// Out of line: a report holds the places from which instrumented functions were called, so this
// call is what puts the frame that makes it into the report.
template <typename Function, typename... Arguments>
[[gnu::noinline]] auto Call(Function function, Arguments... arguments) {
  return function(arguments...);
}

struct ThreadBody {
  GThreadFunc func;
  gpointer data;
};

}  // namespace

namespace Testing {

// What a thread that GLib starts runs, below a frame that says so.
gpointer RunGLibsOwnThread(gpointer body) {
  const ThreadBody run = *static_cast<ThreadBody*>(body);
  delete static_cast<ThreadBody*>(body);
  return Call(run.func, run.data);
}

}  // namespace Testing

extern "C" {

GThread* g_thread_new(const gchar* name, GThreadFunc func, gpointer data) {
  static const auto start = TheLibrarys<decltype(&g_thread_new)>("g_thread_new");
  return Call(start, name, &Testing::RunGLibsOwnThread, new ThreadBody{func, data});
}

void g_cancellable_cancel(GCancellable* cancellable) {
  static const auto cancel = TheLibrarys<decltype(&g_cancellable_cancel)>("g_cancellable_cancel");
  Call(cancel, cancellable);
}

}  // extern "C"
