// SPDX-License-Identifier: MIT
#include "platform/ads/house_ad_client.h"

#include <utility>

namespace toydeck::platform {

HouseAdClient::HouseAdClient(HouseAdOptions options)
    : BoardAdClient(options.reachability),
      worker_(std::move(options.creatives_file), options.load_time) {}

}  // namespace toydeck::platform
