/*
 * Reads an HTTP proxy from the http_proxy environment variables and parses its URL into server,
 * port and use. Parsing strips the scheme, the path and any credentials, then splits host from
 * port, accepting bracketed IPv6 hosts.
 */
#include "platform/system_proxy.h"

#include <charconv>
#include <cstdlib>

namespace qlr {

namespace {

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

SystemProxy ParseProxyUrl(std::string_view url) {
    SystemProxy proxy;
    std::string_view rest = Trimmed(url);
    if (const size_t scheme = rest.find("://"); scheme != std::string_view::npos)
        rest.remove_prefix(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // The cut at '/', '?' or '#' comes first, and the last '@' is taken, so "user:pw@host:8080"
    // leaves "host:8080".
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos)
        rest.remove_prefix(at + 1);

    std::string_view host = rest;
    std::string_view port;
    if (rest.starts_with('[')) {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos)
            return proxy;
        host = rest.substr(1, close - 1);
        if (rest.substr(close + 1).starts_with(':'))
            port = rest.substr(close + 2);
    } else if (const size_t colon = rest.find(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    if (host.empty())
        return proxy;
    proxy.server = std::string(host);
    int32_t number = 0;
    // The port is taken only when the whole text parses as an int32; "host:80x" or "host:" keeps
    // the SystemProxy default port, yet use is still set.
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (!port.empty() && error == std::errc() && end == port.data() + port.size())
        proxy.port = number;
    proxy.use = true;
    return proxy;
}

SystemProxy ReadSystemProxy() {
    // The lowercase name is tried first; an empty variable counts as unset.
    for (const char* name : {"http_proxy", "HTTP_PROXY"})
        if (const char* value = std::getenv(name); value && *value)
            return ParseProxyUrl(value);
    return {};
}

} // namespace qlr
