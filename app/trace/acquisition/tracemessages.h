// How the trace's logic tells the user something. The logic has no windows: it hands the finished text
// of a message to a sink, which the trace view connects to the trace window's own boxes and a test to a
// recorder. The sink may return before the user has read the text. Without a sink the texts go nowhere.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace drovane {

using TraceMessageSink = std::function<void(const std::string& text)>;

class TraceMessages {
public:
    TraceMessages() = default;
    explicit TraceMessages(TraceMessageSink sink) : sink_(std::move(sink)) {}

    // The language library's string id, as it stands or with its "%d" filled with number.
    void show(std::uint32_t id) const;
    void show(std::uint32_t id, int number) const;
    void showText(const std::string& text) const;

private:
    TraceMessageSink sink_;
};

} // namespace drovane
