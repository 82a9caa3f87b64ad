// The overlay is laid out afresh from the services' state every time it is drawn or pressed, so it
// never holds a stale copy of what is up; the only state of its own is the prompt's field and whether
// it swallowed a press that is still held. A full-screen ad covers the banners and a dialog covers
// everything, so only the topmost layer's controls are laid out at all.
#include "app/window/PlatformOverlay.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/RectLayout.h"
#include "packages/ads_sdk/AdsSdk.h"

namespace app::window {

namespace {

using pkg::ads_sdk::AdScreen;
using pkg::ads_sdk::FullScreenKind;
using pkg::dialogs::Dialog;
using Kind = OverlayItem::Kind;

constexpr float kCanvasW = engine::RectLayout::kCanvasWidth;
constexpr float kCanvasH = engine::RectLayout::kCanvasHeight;
// A prompt's field shows the end of a long text: it is one line wide.
constexpr std::size_t kFieldCodePoints = 40;

constexpr engine::Color kAdFill{0.96f, 0.96f, 0.93f, 1};
constexpr engine::Color kAdFrame{0.85f, 0.62f, 0.1f, 1};
constexpr engine::Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr engine::Color kPale{0.92f, 0.93f, 0.95f, 1};
constexpr engine::Color kMuted{0.65f, 0.67f, 0.72f, 1};
constexpr engine::Color kControl{0.2f, 0.22f, 0.27f, 1};
constexpr engine::Color kDialogFill{0.97f, 0.97f, 0.98f, 1};
constexpr engine::Color kButton{0.16f, 0.42f, 0.82f, 1};

// The braces fill OverlayItem by position, so they must follow its member order; the text, size,
// weight and anchor are placeholders that a Fill or Frame does not need.
void Fill(OverlayLayout& out, engine::Rect rect, engine::Color color) {
    out.items.push_back({Kind::Fill, rect, color, {}, 0, false, engine::TextAnchor::MiddleCenter});
}
void Frame(OverlayLayout& out, engine::Rect rect, engine::Color color) {
    out.items.push_back({Kind::Frame, rect, color, {}, 0, false, engine::TextAnchor::MiddleCenter});
}
void Label(OverlayLayout& out, engine::Rect rect, std::string text, int size, bool bold, engine::Color color,
           engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    // An empty text adds no item, so callers pass captions, messages and unit ids through without
    // checking them first.
    if (text.empty()) return;
    out.items.push_back({Kind::Text, rect, color, std::move(text), size, bold, anchor});
}

const char* Title(FullScreenKind kind) {
    switch (kind) {
        case FullScreenKind::Interstitial:
            return "Interstitial ad";
        case FullScreenKind::Rewarded:
            return "Rewarded video";
        case FullScreenKind::AppOpen:
            return "App-open ad";
        case FullScreenKind::BannerLanding:
            return "Advertiser page";
    }
    return "Ad";
}

// UTF-8 bytes after the first of a code point have the form 10xxxxxx. In "é" (C3 A9), A9 masks to
// 80 and continues, while C3 masks to C0 and starts the code point.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The last `count` code points of UTF-8 `text`, after an ellipsis when some were cut.
std::string Tail(std::string_view text, std::size_t count) {
    // Walks back byte by byte but counts lead bytes alone, so the cut never splits a code point.
    // For "aéb" and a count of 2, "b" is one, A9 is passed over, C3 is two, and the result is the
    // ellipsis and "éb".
    std::size_t start = text.size(), seen = 0;
    while (start > 0 && seen < count) {
        --start;
        if (!IsContinuation(static_cast<unsigned char>(text[start]))) ++seen;
    }
    std::string out = start > 0 ? "\u2026" : "";
    out.append(text.substr(start));
    return out;
}

bool SameDialog(const Dialog& a, const Dialog& b) {
    return a.kind == b.kind && a.caption == b.caption && a.message == b.message && a.buttons == b.buttons &&
           a.cancellable == b.cancellable && a.initialText == b.initialText;
}

void LayoutBanners(const AdScreen& ads, OverlayLayout& out) {
    for (const auto& banner : ads.banners) {
        const auto at = pkg::ads_sdk::PlaceBanner(banner.position, banner.size, static_cast<int>(kCanvasW),
                                                  static_cast<int>(kCanvasH));
        const float w = static_cast<float>(banner.size.width), h = static_cast<float>(banner.size.height);
        // The banner's corner is measured from the top; the canvas counts up from the bottom.
        const engine::Rect rect{static_cast<float>(at.x), kCanvasH - static_cast<float>(at.y) - h, w, h};
        Fill(out, rect, kAdFill);
        Frame(out, rect, kAdFrame);
        // The title takes the upper half, at most 40 high, and the unit id the rest: a banner 50
        // high splits 25 and 25, one 250 high splits 40 and 210.
        const float half = std::min(h / 2, 40.0f);
        Label(out, {rect.x + 8, rect.yMax() - half, w - 16, half}, "Test ad", 16, true, kInk);
        Label(out, {rect.x + 8, rect.y, w - 16, h - half}, banner.adUnitId, 12, false, kInk);
        // Press hands this label to ClickBanner, so it must stay the ad unit id and not the text
        // drawn.
        out.controls.push_back({OverlayControl::Kind::Banner, rect, banner.adUnitId});
    }
}

void LayoutFullScreen(const pkg::ads_sdk::FullScreenOnScreen& ad, OverlayLayout& out) {
    const engine::Rect canvas{0, 0, kCanvasW, kCanvasH};
    Fill(out, canvas, {0.07f, 0.08f, 0.11f, 1});
    Frame(out, {60, 60, kCanvasW - 120, kCanvasH - 120}, kAdFrame);
    Label(out, {0, 400, kCanvasW, 80}, Title(ad.kind), 48, true, kPale);
    Label(out, {0, 350, kCanvasW, 40}, ad.adUnitId, 20, false, kMuted);
    // Rounded up so that the count reaches 0 only when no time is left: 4.2 shows 5, 0.3 shows 1,
    // and a negative remainder shows 0.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, ad.remainingSeconds)));
    const std::string countdown = ad.kind == FullScreenKind::Rewarded
                                      ? "Reward in " + std::to_string(seconds) + " s"
                                      : "Closes in " + std::to_string(seconds) + " s";
    Label(out, {0, 260, kCanvasW, 50}, countdown, 28, false, kPale);
    // Sits 30 inside the top right corner of the frame, whose own edges are 60 from the canvas's.
    const engine::Rect close{kCanvasW - 90 - 150, kCanvasH - 90 - 56, 150, 56};
    Fill(out, close, kControl);
    Frame(out, close, kPale);
    // The fallback word is for drawing; the control below keeps the label as given, which Press
    // does not read for this kind.
    Label(out, close, ad.closeLabel.empty() ? "Close" : ad.closeLabel, 22, true, kPale);
    out.controls.push_back({OverlayControl::Kind::CloseAd, close, ad.closeLabel});
}

void LayoutDialog(const Dialog& dialog, std::string_view promptText, OverlayLayout& out) {
    // A dialog covers whatever else is up, so nothing beneath it can be pressed.
    out.controls.clear();
    // Translucent, so an ad or banners laid out earlier still show, dimmed: their controls are
    // dropped but their items stay.
    Fill(out, {0, 0, kCanvasW, kCanvasH}, {0, 0, 0, 0.55f});
    constexpr float kWidth = 600, kPad = 24, kCaption = 40, kMessage = 100, kField = 48, kButtons = 52;
    const bool caption = !dialog.caption.empty();
    const bool buttons = !dialog.buttons.empty();
    // Must add up to the same steps that `top` takes below, the field's 16 being 8 above and 8
    // below it. With caption, field and buttons: 24 + 40 + 100 + 64 + 68 + 24 = 320.
    const float height = kPad + (caption ? kCaption : 0) + kMessage + (dialog.IsPrompt() ? kField + 16 : 0) +
                         (buttons ? 16 + kButtons : 0) + kPad;
    const engine::Rect box{(kCanvasW - kWidth) / 2, (kCanvasH - height) / 2, kWidth, height};
    Fill(out, box, kDialogFill);
    Frame(out, box, kControl);
    const float inner = kWidth - 2 * kPad, left = box.x + kPad;
    // `top` is the upper edge of the space still free. Since y counts up, each block is placed at
    // `top` less its height and then lowers `top` by what it used.
    float top = box.yMax() - kPad;
    if (caption) {
        Label(out, {left, top - kCaption, inner, kCaption}, dialog.caption, 24, true, kInk,
              engine::TextAnchor::MiddleLeft);
        top -= kCaption;
    }
    Label(out, {left, top - kMessage, inner, kMessage}, dialog.message, 20, false, kInk,
          engine::TextAnchor::UpperLeft);
    top -= kMessage;
    if (dialog.IsPrompt()) {
        top -= 8;
        const engine::Rect field{left, top - kField, inner, kField};
        Fill(out, field, engine::Color::White());
        Frame(out, field, kButton);
        // The caret sits after the text: typing always appends.
        Label(out, {field.x + 10, field.y, field.width - 20, field.height},
              Tail(promptText, kFieldCodePoints) + "|", 20, false, kInk, engine::TextAnchor::MiddleLeft);
        top -= kField + 8;
    }
    if (buttons) {
        constexpr float kGap = 12;
        const float n = static_cast<float>(dialog.buttons.size());
        // The buttons share the inner width of 552 equally: two get 270 each with the second
        // starting 282 from the left, three get 176. The check for buttons above keeps `n` from
        // being zero.
        const float w = (inner - kGap * (n - 1)) / n;
        for (std::size_t i = 0; i < dialog.buttons.size(); ++i) {
            // Measured from the bottom of the box and not from `top`, so the row rests on the
            // lower padding.
            const engine::Rect button{left + static_cast<float>(i) * (w + kGap), box.y + kPad, w, kButtons};
            // The first button is highlighted because it is the one Enter presses.
            Fill(out, button, i == 0 ? kButton : kControl);
            Label(out, button, dialog.buttons[i], 20, i == 0, engine::Color::White());
            out.controls.push_back({OverlayControl::Kind::DialogButton, button, dialog.buttons[i]});
        }
    }
}

// Callers test the result for null, so the overlay also works in a runtime without this service.
pkg::ads_sdk::AdsSdk* Ads(engine::Runtime& runtime) {
    return runtime.TryGet<pkg::ads_sdk::AdsSdk>();
}
pkg::dialogs::NativeDialogs* Dialogs(engine::Runtime& runtime) {
    return runtime.TryGet<pkg::dialogs::NativeDialogs>();
}

}  // namespace

OverlayLayout PlatformOverlay::Layout(const AdScreen& ads, const Dialog* dialog,
                                      std::string_view promptText) {
    OverlayLayout out;
    // Items are drawn in the order they are added, so the dialog has to be laid out after the ad
    // or banners to lie over them.
    if (ads.fullScreen) {
        LayoutFullScreen(*ads.fullScreen, out);
        out.modal = true;
    } else {
        LayoutBanners(ads, out);
    }
    if (dialog) {
        LayoutDialog(*dialog, promptText, out);
        out.modal = true;
    }
    return out;
}

void PlatformOverlay::Sync(engine::Runtime& runtime) {
    auto* dialogs = Dialogs(runtime);
    const Dialog* open = dialogs ? dialogs->Open() : nullptr;
    if (!open) {
        Forget();
        return;
    }
    // Without this early return the field would go back to its initial text on each call, and what
    // the player typed would be lost.
    if (open == tracked_ && SameDialog(*open, trackedCopy_)) return;
    // The pointer is kept for comparing addresses and is never read through later; the content to
    // compare with comes from the copy.
    tracked_ = open;
    trackedCopy_ = *open;
    promptOpen_ = open->IsPrompt();
    text_ = open->initialText;
}

// Afterwards the next Sync takes whatever dialog is open as a new one, even one with the same
// address and content as the last.
void PlatformOverlay::Forget() {
    tracked_ = nullptr;
    trackedCopy_ = {};
    promptOpen_ = false;
    text_.clear();
}

OverlayLayout PlatformOverlay::Layout(engine::Runtime& runtime) const {
    auto* ads = Ads(runtime);
    auto* dialogs = Dialogs(runtime);
    const Dialog* open = dialogs ? dialogs->Open() : nullptr;
    // This method is const and cannot sync. Until Sync has caught up with a newly opened dialog
    // its field is shown empty, not with the text typed for another.
    const bool ours = open && open == tracked_ && SameDialog(*open, trackedCopy_);
    return Layout(ads ? ads->Screen() : AdScreen{}, open,
                  ours ? std::string_view(text_) : std::string_view());
}

// The same condition that sets `modal` in the layout, answered without laying anything out.
bool PlatformOverlay::Modal(engine::Runtime& runtime) const {
    auto* ads = Ads(runtime);
    auto* dialogs = Dialogs(runtime);
    return (dialogs && dialogs->Open()) || (ads && ads->Screen().fullScreen);
}

bool PlatformOverlay::Press(engine::Runtime& runtime, engine::Vector2 point) {
    Sync(runtime);
    // The layout owns copies of the labels, so `it->label` stays valid while the calls below
    // change the services' state.
    const OverlayLayout layout = Layout(runtime);
    // Searched from the back, since the control added last is the topmost where two overlap.
    for (auto it = layout.controls.rbegin(); it != layout.controls.rend(); ++it) {
        if (!it->rect.Contains(point.x, point.y)) continue;
        pointerTaken_ = true;
        switch (it->kind) {
            case OverlayControl::Kind::CloseAd:
                // The SDK refuses once the ad is ending by itself; the press is still the overlay's.
                if (auto* ads = Ads(runtime); ads && !ads->CloseFullScreenAd())
                    engine::Log::Debug("window: the ad is already closing");
                break;
            case OverlayControl::Kind::Banner:
                if (auto* ads = Ads(runtime)) ads->ClickBanner(it->label);
                break;
            case OverlayControl::Kind::DialogButton:
                if (auto* dialogs = Dialogs(runtime)) {
                    // Copied before Forget clears the field. Empty for a dialog that is not a
                    // prompt, which differs from a prompt answered with an empty string.
                    const std::optional<std::string> text =
                        promptOpen_ ? std::optional<std::string>(text_) : std::nullopt;
                    // Forgetting comes before the reply, so that an identical dialog opened next
                    // in the same storage starts afresh. The Sync after the reply then picks that
                    // dialog up at once, without waiting for the next frame.
                    Forget();
                    if (auto why = dialogs->Reply(it->label, text)) engine::Log::Warning("window: {}", *why);
                    Sync(runtime);
                }
                break;
        }
        return true;
    }
    // A press beside the controls of an ad or dialog is swallowed too; with banners alone it goes
    // on to the game.
    if (layout.modal) pointerTaken_ = true;
    return layout.modal;
}

bool PlatformOverlay::Key(engine::Runtime& runtime, OverlayKey key) {
    Sync(runtime);
    auto* dialogs = Dialogs(runtime);
    const Dialog* open = dialogs ? dialogs->Open() : nullptr;
    // Keys are taken for dialogs alone: a full-screen ad without one returns false here, and its
    // keys are held back in Filter.
    if (!open) return false;
    switch (key) {
        case OverlayKey::Enter: {
            // With no button to press and no leave to cancel, Enter has nothing to do, but the key
            // still counts as taken.
            if (open->buttons.empty() && !open->cancellable) break;
            const std::optional<std::string> text =
                promptOpen_ ? std::optional<std::string>(text_) : std::nullopt;
            // Copied because `open` points at the service's own dialog, which must not be relied
            // on once it has been answered.
            const std::string button = open->buttons.empty() ? std::string() : open->buttons.front();
            Forget();
            const auto why = button.empty() ? dialogs->Dismiss() : dialogs->Reply(button, text);
            if (why) engine::Log::Warning("window: {}", *why);
            Sync(runtime);
            break;
        }
        case OverlayKey::Escape:
            if (open->cancellable) {
                Forget();
                if (auto why = dialogs->Dismiss()) engine::Log::Warning("window: {}", *why);
                Sync(runtime);
            }
            break;
        case OverlayKey::Backspace:
            if (promptOpen_ && !text_.empty()) {
                // Steps back to the lead byte so that a whole code point goes: in "aé" (61 C3 A9)
                // `end` moves from 2 to 1 and "a" is left.
                std::size_t end = text_.size() - 1;
                while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
                text_.erase(end);
            }
            break;
    }
    return true;
}

bool PlatformOverlay::Type(engine::Runtime& runtime, std::string_view text) {
    Sync(runtime);
    // Refused text is left for the caller to offer elsewhere; a dialog without a field does not
    // take it.
    if (!promptOpen_) return false;
    text_.append(text);
    return true;
}

void PlatformOverlay::Filter(engine::Runtime& runtime, engine::InputFrame& input) {
    // Has to look at the buttons before they are blanked below, and before the modal return, so
    // that a release is noticed even while a dialog is up. It needs the real state of the buttons:
    // an already filtered frame would look like a release.
    if (!input.pointerHeld[0] && !input.pointerHeld[1]) pointerTaken_ = false;
    if (Modal(runtime)) {
        input.pointerHeld = {false, false};
        input.buttonsHeld.clear();
        input.axes.clear();
        return;
    }
    // Nothing modal is up any more, but the press that was taken is still held, so the pointer
    // alone stays hidden while keys and axes pass.
    if (pointerTaken_) input.pointerHeld = {false, false};
}

}  // namespace app::window
