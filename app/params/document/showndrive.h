// What a parameter document asks of its views before it writes to a drive by itself (on closing): the
// drive the window shows in its Drive box, which every write of the window goes to. The parameter view
// implements it.
#pragma once

namespace drovane {

class ShownDrive {
public:
    virtual ~ShownDrive() = default;
    // The connection row shown (0: none) and its station.
    [[nodiscard]] virtual int shownRow() const = 0;
    [[nodiscard]] virtual int shownStation() const = 0;

protected:
    ShownDrive() = default;
    ShownDrive(const ShownDrive&) = default;
    ShownDrive& operator=(const ShownDrive&) = default;
};

} // namespace drovane
