// Gives the HTTP library's parse of a request line a frame of its own in ThreadSanitizer's
// reports. The library is not instrumented, so a report shows only the one frame of it that called
// the C library, and without a name. The library calls this function through its symbol table,
// so the program's definition takes the place of its own, and calls its own: the suppressions can
// then name the function whose static the library's threads share (tests/thread_sanitizer.supp).

#include <dlfcn.h>
#include <httplib.h>

#include <cstdio>
#include <cstdlib>

namespace {

using Parse = bool (*)(httplib::Server*, const char*, httplib::Request&);

Parse TheLibrarysParse() {
  static const Parse parse = [] {
    void* found = dlsym(RTLD_NEXT, "_ZN7httplib6Server18parse_request_lineEPKcRNS_7RequestE");
    if (!found) {
      std::fputs("the HTTP library has no parse of a request line to call\n", stderr);
      std::abort();
    }
    return reinterpret_cast<Parse>(found);
  }();
  return parse;
}

// Out of line: a report holds the places from which instrumented functions were called, so this
// call is what puts the frame below into it.
[[gnu::noinline]] bool Call(Parse parse, httplib::Server* server, const char* line,
                            httplib::Request& request) {
  return parse(server, line, request);
}

}  // namespace

bool httplib::Server::parse_request_line(const char* s, Request& req) {
  return Call(TheLibrarysParse(), this, s, req);
}
