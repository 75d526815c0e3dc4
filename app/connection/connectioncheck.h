// COncConnectionCheckManager: the connection-check settings of [Connect] in TevraINV.ini and the probe of
// one drive. The enabled flag is read by the connection poller while the user-interface thread may switch
// it; every other member is set once when the frame is built. It shows nothing itself: switching checking
// off is reported by a signal, and the main frame says so.
#pragma once

#include <atomic>
#include <cstdint>
#include <QObject>

class COncConnectionCheckManager : public QObject {
    Q_OBJECT

public:
    // Reads [Connect] C_CheckInterval (default 1000 ms) and ConnectionCheck (default 0: off).
    COncConnectionCheckManager();
    COncConnectionCheckManager(const COncConnectionCheckManager&) = delete;
    COncConnectionCheckManager& operator=(const COncConnectionCheckManager&) = delete;

    [[nodiscard]] int GetInterval() const noexcept { return interval_; }
    [[nodiscard]] bool IsEnabled() const noexcept { return enabled_.load() != 0; }
    // Stores the flag and writes it to [Connect] ConnectionCheck. With notify, switching from on to off
    // emits switchedOff. User-interface thread only.
    void SetEnabled(bool enabled, bool notify);

    // Probes the drive at station by reading its u96: 0 when it answered, with the low byte of the
    // response status word in *status; -1 when it did not; 1 at once, nothing read, while checking is
    // off. May be called from any thread.
    [[nodiscard]] int Check(int station, std::uint8_t* status) const;

signals:
    // SetEnabled with notify has switched checking from on to off.
    void switchedOff();

private:
    int interval_;
    std::atomic<int> enabled_;
};
