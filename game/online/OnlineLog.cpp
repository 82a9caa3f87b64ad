/*
 * Builds the failure line for a finished request: an HTTP error carries its status code, while any
 * other result is worded as a network error without one.
 */
#include "game/online/OnlineLog.h"

#include <fmt/format.h>

using engine::Printable;

std::string DescribeFailure(const engine::WebRequest& request) {
    const engine::WebResult& r = request.Result();
    if (r.IsHttpError()) {
        return fmt::format("GET {} failed with HTTP error {}: {}", Printable(request.Url()), r.statusCode,
                           Printable(r.errorText));
    }
    return fmt::format("GET {} failed with a network error: {}", Printable(request.Url()),
                       Printable(r.errorText));
}
