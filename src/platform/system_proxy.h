#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qlr {

struct SystemProxy {
    std::string server;
    int32_t port = 80;
    bool use = false;
};

// The proxy of a proxy URL as the desktop's environment gives it
// ("http://user:secret@proxy.example:3128/"): host and port, never the
// credentials; port 80 when none or not a number; used when a host was found.
SystemProxy ParseProxyUrl(std::string_view url);
// The desktop's proxy settings: the environment's http_proxy (or HTTP_PROXY).
SystemProxy ReadSystemProxy();

} // namespace qlr
