#pragma once
// How the online managers describe a failed request in the debug log; what came from the network is
// escaped (engine::Printable) before it reaches a terminal or a log file.
#include <string>

#include "engine/core/PrintableText.h"
#include "engine/net/WebRequest.h"

// Why a finished request failed, telling a network error from an HTTP error status, with its text.
std::string DescribeFailure(const engine::WebRequest& request);
