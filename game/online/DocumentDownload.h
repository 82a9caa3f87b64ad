#pragma once
// The document download the online managers share: one GET to the content server, a failure written
// to the log as a warning, and a received body handed to the manager's own parser, which replaces the
// record in force only with a whole valid document that came from the content server itself.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Task.h"
#include "game/online/ContentServerUrl.h"

// How a document download ended.
enum class DocumentOutcome {
    NotRequested,  // the runtime has no web client
    Failed,        // a network error, an HTTP error status, or a redirect away from the server
    Rejected,      // the parser refused the body
    Applied,       // the parser took the body
};

// One download: what to fetch, what to do with the body and, once the task is over, how it went.
struct DocumentDownload {
    std::string_view owner;  // the manager's name, which opens each log line
    std::string url;
    // A body is applied only when the request ended on this server (a redirect elsewhere is refused).
    ContentServerUrl server;
    std::string_view noWebClient;  // ends the error line when the runtime has no web client
    // Parses and applies a received body; false when it refused it and the record stays as it was.
    std::function<bool(const std::string& body)> apply;
    // Logs the response body once the download is over, unless the parser refused it.
    bool logBody = false;
    DocumentOutcome outcome = DocumentOutcome::NotRequested;
};

// The timed task that fetches `download.url` and hands the body on. Meant to be awaited by the task
// that owns `download`; the request lives in this task, so stopping the task cancels it.
engine::Task DownloadDocument(DocumentDownload& download);

// `xml` read as a `Record` document; nullopt, with "<owner>: the <what> document is not applied: <why>"
// logged, when it is not a valid one.
template <class Record>
std::optional<Record> ParseDocument(std::string_view owner, std::string_view what, std::string_view xml) {
    Record parsed;
    if (auto result = Record::Schema().Read(xml, parsed); !result) {
        engine::Log::Error("{}: the {} document is not applied: {}", owner, what,
                           engine::Printable(result.error));
        return std::nullopt;
    }
    return parsed;
}
