// SPDX-License-Identifier: MIT
#include "platform/net/route_events.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cerrno>

namespace toydeck::platform {

UniqueFd open_route_events() {
  UniqueFd fd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE));
  if (!fd) return fd;
  sockaddr_nl local{};
  local.nl_family = AF_NETLINK;
  local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) fd.reset();
  return fd;
}

RouteEventsDrained drain_route_events(int fd) {
  // A bounded number of reads: under a storm of notices poll wakes us again at once, and the
  // interface list is re-read in between rather than never.
  constexpr int kMaxReads = 64;
  char buffer[8192];
  RouteEventsDrained drained = RouteEventsDrained::Read;
  for (int i = 0; i < kMaxReads; ++i) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got >= 0) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return drained;
    if (errno == ENOBUFS) drained = RouteEventsDrained::Overrun;
    if (errno == EINTR || errno == ENOBUFS) continue;
    return RouteEventsDrained::Failed;
  }
  return drained;
}

}  // namespace toydeck::platform
