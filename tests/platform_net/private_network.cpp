// SPDX-License-Identifier: MIT
#include "tests/platform_net/private_network.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if_tun.h>
#include <linux/ipv6.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <fstream>

namespace toydeck::platform::testing {
namespace {

// Runs a scenario in a forked child with a network namespace of its own, so the interfaces it adds
// or takes down are not the machine's. The child enters the namespace, checks that it can open the
// TUN device, runs the scenario and writes a one-letter verdict with a message into a pipe. The
// parent reads the pipe to its end, reaps the child and turns the report into a PrivateNetworkRun.
// The interface helpers act on the caller's current namespace, so they belong inside the scenario.
bool write_file(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  // The text may sit in the stream's buffer until now, so a refusal by the kernel shows up only
  // after the flush.
  return static_cast<bool>(out.flush());
}

// Without root, a user namespace grants the rights to the new network namespace.
std::string enter_private_network() {
  if (::unshare(CLONE_NEWNET) == 0) return "";
  // Read before the unshare: inside a new user namespace with no mapping yet, these calls would
  // return the overflow ids.
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
    return std::string("unshare: ") + std::strerror(errno);
  }
  // The order matters: an unprivileged process may write gid_map only after setgroups is denied.
  // Each map makes the caller root inside, so uid 1000 gives "0 1000 1".
  if (!write_file("/proc/self/setgroups", "deny") ||
      !write_file("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !write_file("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    return "could not map ids in the user namespace";
  }
  return "";
}

// Otherwise each link's link-local address comes and goes with it, and its address notices
// would hide whether link notices alone are heard.
void no_automatic_ipv6_addresses() {
  // Fails harmlessly where the kernel has no IPv6.
  write_file("/proc/sys/net/ipv6/conf/default/addr_gen_mode", "1");
}

std::string ready_for_tun() {
  UniqueFd tun(::open("/dev/net/tun", O_RDWR | O_CLOEXEC));
  return tun ? "" : std::string("/dev/net/tun: ") + std::strerror(errno);
}

void send_all(int fd, const std::string& text) {
  for (std::size_t sent = 0; sent < text.size();) {
    // A write may take only part of the text, so the loop goes on from what was sent; on an error
    // it stops and the parent works with what arrived.
    const ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// What the child tells the parent. First byte: S skipped, P passed, F failed; then the message.
std::string child_report(const std::function<std::string()>& scenario) {
  std::string skip = enter_private_network();
  if (skip.empty()) skip = ready_for_tun();
  if (!skip.empty()) return "S" + skip;
  no_automatic_ipv6_addresses();
  try {
    const std::string failure = scenario();
    return (failure.empty() ? "P" : "F") + failure;
  } catch (const std::exception& e) {
    // A throw becomes a failure message, so the parent learns the reason instead of finding an
    // empty report.
    return std::string("F") + e.what();
  }
}

}  // namespace

PrivateNetworkRun run_in_private_network(const std::function<std::string()>& scenario) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {false, "pipe failed"};
  UniqueFd from_child(fds[0]);
  UniqueFd to_parent(fds[1]);
  const pid_t child = ::fork();
  if (child < 0) return {false, "fork failed"};
  // The child leaves through _exit, so it does not go on with the test run or run the exit
  // handlers it inherited.
  if (child == 0) {
    send_all(to_parent.get(), child_report(scenario));
    ::_exit(0);
  }
  // While the parent held its own copy of the write end, the read loop below would never see the
  // end of the pipe.
  to_parent.reset();
  std::string report;
  char buffer[512];
  // Emptied before waitpid, since a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = ::read(from_child.get(), buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<std::size_t>(n));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Marked as having run, so the caller reports a failure and does not skip the test.
  if (report.empty()) return {true, "the child died (status " + std::to_string(status) + ")"};
  if (report[0] == 'S') return {false, report.substr(1)};
  return {true, report[0] == 'P' ? "" : report.substr(1)};
}

UniqueFd add_tun_interface(const char* name) {
  // The interface lasts as long as this descriptor: closing it, by the caller or on a failed
  // return below, removes the interface.
  UniqueFd tun(::open("/dev/net/tun", O_RDWR | O_CLOEXEC));
  if (!tun) return {};
  ifreq request{};
  std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
  request.ifr_flags = IFF_TUN | IFF_NO_PI;
  if (::ioctl(tun.get(), TUNSETIFF, &request) != 0 || !set_link_up(name, true)) return {};
  return tun;
}

bool set_link_up(const char* name, bool up) {
  UniqueFd control(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  ifreq request{};
  std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
  // The current flags are read first so that only IFF_UP changes when they are written back.
  if (!control || ::ioctl(control.get(), SIOCGIFFLAGS, &request) != 0) return false;
  request.ifr_flags =
      static_cast<short>(up ? request.ifr_flags | IFF_UP : request.ifr_flags & ~IFF_UP);
  return ::ioctl(control.get(), SIOCSIFFLAGS, &request) == 0;
}

bool add_address(const char* name, const char* address) {
  const bool v6 = std::strchr(address, ':') != nullptr;
  UniqueFd control(::socket(v6 ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!control) return false;
  if (v6) {
    in6_ifreq request{};
    // The IPv6 request names the interface by index, and 0 means there is none of that name, hence
    // the check before the ioctl.
    request.ifr6_ifindex = static_cast<int>(::if_nametoindex(name));
    request.ifr6_prefixlen = 64;
    return request.ifr6_ifindex != 0 && ::inet_pton(AF_INET6, address, &request.ifr6_addr) == 1 &&
           ::ioctl(control.get(), SIOCSIFADDR, &request) == 0;
  }
  ifreq request{};
  std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
  auto& v4 = reinterpret_cast<sockaddr_in&>(request.ifr_addr);
  v4.sin_family = AF_INET;
  return ::inet_pton(AF_INET, address, &v4.sin_addr) == 1 &&
         ::ioctl(control.get(), SIOCSIFADDR, &request) == 0;
}

bool ipv6_available() {
  // Opening the socket fails where the kernel lacks the address family; the temporary closes it
  // again at once.
  return static_cast<bool>(UniqueFd(::socket(AF_INET6, SOCK_DGRAM, 0)));
}

}  // namespace toydeck::platform::testing
