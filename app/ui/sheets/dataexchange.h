// DataExchange: one pass of a window's data exchange between its members and its controls, as the window
// framework runs it. Out puts every member into its control. In takes every control into its member and
// checks it: a box whose text is no whole number gives the framework's message 61712, a number outside the
// member's range the range message 61715 with the two bounds. The box then gets the focus with its text
// selected, the member keeps the value it had, and the pass has failed: the exchanges after the failed
// one do nothing, so that one box is reported at a time.
//
// DataExchangeWindow is what a dialog, a page or a panel derives from to have UpdateData: its
// DoDataExchange lists the exchanges once for both directions. A property page keeps itself on show
// while a check fails by answering OnKillActive with UpdateData(true).
//
// User-interface thread only.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace drovane {

class DataExchange {
public:
    enum class Direction { Out, In };

    explicit DataExchange(Direction direction) noexcept : direction_(direction) {}

    [[nodiscard]] bool saving() const noexcept { return direction_ == Direction::In; }
    // A check of this pass has failed.
    [[nodiscard]] bool failed() const noexcept { return failed_; }

    // A whole number in an edit box, checked against lower..upper when it comes in.
    template <std::integral T>
    void number(QLineEdit& box, T& value, long long lower, long long upper) {
        long long wide = static_cast<long long>(value);
        if (exchangeNumber(box, wide, lower, upper)) {
            value = static_cast<T>(wide);
        }
    }
    // A whole number within the range of the member's type.
    template <std::integral T>
    void number(QLineEdit& box, T& value) {
        number(box, value, static_cast<long long>(std::numeric_limits<T>::min()),
               static_cast<long long>(std::numeric_limits<T>::max()));
    }
    // A text in an edit box; the box takes at most maxChars characters when above 0.
    void text(QLineEdit& box, std::string& value, int maxChars = 0);
    // A check box: 0 or 1.
    void check(QAbstractButton& box, int& value);
    // The selected item of a list, -1 for none.
    void selection(QComboBox& list, int& index);
    // The checked button of a radio group by its place in the group, -1 for none.
    void radio(std::span<QAbstractButton* const> group, int& index);

private:
    // True when the member is to take value (In, and the text passed its checks).
    bool exchangeNumber(QLineEdit& box, long long& value, long long lower, long long upper);
    void fail(QLineEdit& box, const std::string& message);

    Direction direction_;
    bool failed_ = false;
};

class DataExchangeWindow {
public:
    virtual ~DataExchangeWindow() = default;

    // Runs DoDataExchange in (saveAndValidate) or out. False when a check failed.
    bool UpdateData(bool saveAndValidate = true);

protected:
    virtual void DoDataExchange(DataExchange& dx) = 0;
};

} // namespace drovane
