/*
 * Turns heights, stored coordinates and scroll requests into line counts, rectangles and scroll
 * positions, keeping no state between calls. A stored frame passes first through infoPlacement and
 * then through infoClientPlacement, where keepSize carries the fallback past the size arithmetic.
 * Scroll moves take the range and the page length as arguments, so the caller has to work these
 * out again when the text area's height changes.
 */
#include "params/info/prminfolayout.h"

#include <algorithm>

namespace drovane {

int infoPageLines(int textAreaHeight) noexcept {
    return (textAreaHeight - kInfoMargin) / kInfoLineHeight + 1;
}

int infoScrollMax(int textAreaHeight, int textHeight) noexcept {
    // A text of 200 in an area of 122 gives 80 / 12 + 1 = 7. A text of 112 gives 1 although it
    // fits, because -8 / 12 truncates to 0.
    return std::max(0, (textHeight + kInfoMargin - textAreaHeight) / kInfoLineHeight + 1);
}

InfoRect infoPlacement(int x, int y, int width, int height, int screenWidth, int screenHeight) noexcept {
    constexpr int kFallbackX = 300;
    constexpr int kFallbackY = 100;
    const bool fits = width > 49 && height > 19 && x + width > 9 && x <= screenWidth - 10 && y >= -2 &&
                      y <= screenHeight - 10;
    if (fits) {
        return {x, y, width, height, false};
    }
    return {kFallbackX, kFallbackY, 0, 0, true};
}

InfoRect infoClientPlacement(const InfoRect& frame, int frameExtraWidth, int frameExtraHeight) noexcept {
    if (frame.keepSize) {
        return frame;
    }
    InfoRect client = frame;
    // A negative extra counts as 0, so it cannot widen the client.
    client.width = std::max(frame.width - std::max(frameExtraWidth, 0), 1);
    client.height = std::max(frame.height - std::max(frameExtraHeight, 0), 1);
    return client;
}

int infoScrollTo(InfoScroll request, int pos, int max, int pageLines, int track) noexcept {
    switch (request) {
    case InfoScroll::LineUp:
        // When max has shrunk below pos, one step up lands on max itself.
        return pos > 0 ? std::min(pos - 1, max) : pos;
    case InfoScroll::LineDown:
        return pos < max ? std::max(pos + 1, 0) : pos;
    case InfoScroll::PageUp:
        // std::clamp needs a lower bound no higher than the upper one, so a negative max counts as
        // 0.
        return std::clamp(pos - pageLines, 0, std::max(max, 0));
    case InfoScroll::PageDown:
        return std::clamp(pos + pageLines, 0, std::max(max, 0));
    case InfoScroll::Position:
        return std::clamp(track, 0, std::max(max, 0));
    case InfoScroll::Top:
        return 0;
    case InfoScroll::Bottom:
        return std::max(max, 0);
    }
    return pos;
}

std::optional<int> infoWheelTo(int pos, int delta, int max) noexcept {
    // The sign of delta decides and its size is ignored: -240 moves one line, as -120 does.
    const int next = delta < 0 ? pos + 1 : pos - 1;
    if (next < 0 || next > max) {
        return std::nullopt;
    }
    return next;
}

} // namespace drovane
