#include "game/online/DocumentDownload.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebClient.h"
#include "game/online/OnlineLog.h"

engine::Task DownloadDocument(DocumentDownload& download) {
    auto* web = engine::Runtime::Current().TryGet<engine::WebClient>();
    if (!web) {
        engine::Log::Error("{}: the runtime has no web client; {}", download.owner, download.noWebClient);
        download.outcome = DocumentOutcome::NotRequested;
        co_return;
    }
    // Held only by this task: ending or abandoning the task releases (and if need be cancels) it.
    std::shared_ptr<engine::WebRequest> request = web->Get(download.url);
    co_await engine::WaitFor(request);
    const engine::WebResult& result = request->Result();
    if (std::string why = download.server.CheckSameServer(result.finalUrl);
        result.IsSuccess() && !why.empty()) {
        download.outcome = DocumentOutcome::Failed;
        engine::Log::Error("{}: the document was redirected to {}, which is refused: {}", download.owner,
                           engine::Printable(result.finalUrl), why);
        co_return;
    }
    if (result.IsSuccess()) {
        download.outcome =
            download.apply(request->Text()) ? DocumentOutcome::Applied : DocumentOutcome::Rejected;
        if (download.outcome == DocumentOutcome::Rejected) co_return;
    } else {
        download.outcome = DocumentOutcome::Failed;
        // Offline (--offline, or the platform says so) the request never left: that is expected,
        // not a fault to warn a player about.
        const auto* reachability = engine::Runtime::Current().TryGet<engine::Reachability>();
        const bool offline = reachability && !reachability->IsReachable();
        engine::Log::Write(offline ? engine::LogLevel::Debug : engine::LogLevel::Warning,
                           fmt::format("{}: {}", download.owner, DescribeFailure(*request)));
    }
    if (download.logBody) engine::Log::Debug("{}", engine::PrintableLines(request->Text()));
}
