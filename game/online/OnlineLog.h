#pragma once
// How the online managers write what came from the network into the debug log: server text can hold
// anything, so control characters are escaped before they reach a terminal or a log file.
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

// `text` on one line: control characters as \xNN, cut after 200 characters (for URLs and values).
std::string Printable(std::string_view text);
// A response body for the log: line breaks and tabs kept, other control characters as \xNN.
std::string LoggableBody(std::string_view body);
// Why a finished request failed, telling a network error from an HTTP error status, with its text.
std::string DescribeFailure(const engine::WebRequest& request);
