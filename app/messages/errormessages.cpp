#include "connection/connectionstatus.h"
#include "Kestrom.h"
#include "messages/messages.h"
#include "platform/text.h"

#include <array>
#include <optional>
#include <string>

namespace drovane {

namespace {

// The buffer the parameter-control library fills with a result text.
constexpr int kResultTextCapacity = 600;

std::string resultText(int code) {
    std::array<char, kResultTextCapacity> buffer{};
    // A failed lookup leaves the buffer empty, and the box shows no text.
    (void)srvPrd_ErrString_Get(code, kResultTextCapacity, buffer.data());
    return std::string(plat::bufferText(std::span<const char>(buffer)));
}

int showResultText(int code, std::optional<std::string_view> detail, unsigned helpId,
                   unsigned icon = platqt::MB_ICONINFORMATION) {
    RefreshConnectionStatus();
    if (code == 0 || code == SRVPRD_ERR_CANCEL) {
        return 0;
    }
    std::string text = resultText(code);
    if (detail && detail->empty()) {
        text += '\n';
    } else if (detail) {
        text.append("\n\n(").append(*detail).append(")");
    }
    return platqt::frameworkMessageBox(text, platqt::MB_OK | icon, helpId);
}

} // namespace

int ShowErrorCode(int code, int /*unused*/, unsigned helpId) {
    return showResultText(code, std::nullopt, helpId);
}

int ShowErrorCodeDetail(int code, std::string_view detail, int /*unused*/, unsigned helpId) {
    return showResultText(code, detail, helpId);
}

int ShowErrorCodeWarning(int code) {
    return showResultText(code, std::nullopt, 0, platqt::MB_ICONEXCLAMATION);
}

} // namespace drovane
