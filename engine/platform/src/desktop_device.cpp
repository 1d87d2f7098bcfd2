#include "engine/platform/desktop_device.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "engine/core/log.h"

extern char** environ;

namespace didud {

DesktopDevice::~DesktopDevice() {
  ReapOpeners();
}

LocalDate DesktopDevice::Today() const {
  if (todayOverride_) return *todayOverride_;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return LocalDate{};
  return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

NetworkReachability DesktopDevice::Reachability() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool reachable = false;
  for (ifaddrs* at = list; at && !reachable; at = at->ifa_next) {
    // An interface that is up but has no IP address (AF_PACKET entries only) reaches
    // nothing, so only address entries count.
    if (!at->ifa_addr) continue;
    int family = at->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    reachable = (at->ifa_flags & IFF_UP) && !(at->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return reachable ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}

bool DesktopDevice::OpenLink(const std::string& url) {
  ReapOpeners();
  if (!IsOpenableLink(url)) {
    log_.Warning("OpenLink: refused '{}'", url);
    return false;
  }
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) {
    log_.Error("OpenLink: cannot prepare xdg-open");
    return false;
  }
  // Our threads may block signals; the opener must start with none blocked.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

  // An argument vector, never a shell; the link cannot be taken for an option since it
  // starts with its scheme.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (error != 0) {
    log_.Error("OpenLink: cannot start xdg-open for '{}': {}", url, std::strerror(error));
    return false;
  }
  openers_.push_back(pid);
  return true;
}

bool DesktopDevice::CaptureScreenshot(const std::string& fileName) {
  if (!IsBareFileName(fileName)) {
    log_.Warning("CaptureScreenshot: refused '{}': a bare file name is wanted", fileName);
    return false;
  }
  if (!capture_) {
    log_.Warning("CaptureScreenshot: nothing draws the screen; {} is not saved", fileName);
    return false;
  }
  capture_(fileName);
  return true;
}

bool DesktopDevice::CallNative(const std::string& className, const std::string& method) {
  nativeCalls_.push_back(className + "." + method);
  log_.Info("{}.{}: the desktop has no native plug-in; nothing is called", className, method);
  return false;
}

void DesktopDevice::ReapOpeners() {
  std::erase_if(openers_, [](pid_t pid) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    // ECHILD: someone set SIGCHLD to be ignored, and the kernel has reaped it already.
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

}  // namespace didud
