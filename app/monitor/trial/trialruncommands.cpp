// The trial-run dialog's tick, its display of a read cycle and the commands the user gives.
#include "ids/stringids.h"
#include "kestrom/connectedset.h"
#include "kestrom/convert.h"
#include "messages/messages.h"
#include "monitor/trial/trialrundlg.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"
#include "ui/controls/colorstatic.h"
#include "ui/controls/togglebutton.h"

#include <array>
#include <cmath>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace {

using drovane::StatusTest;

constexpr platqt::ColorRef kBlack = 0;
constexpr platqt::ColorRef kBlue = platqt::makeColorRef(0, 0, 255);
constexpr platqt::ColorRef kRunStateColor = platqt::makeColorRef(90, 90, 100);
constexpr std::uint16_t kBitRunByLink = 1U << 3;
constexpr std::uint16_t kBitFrequencyByLink = 1U << 4;
constexpr std::uint16_t kItemValid = 128;
constexpr std::uint16_t kForwardBit = 0x0001;
constexpr std::uint16_t kReverseBit = 0x0002;
constexpr int kAbsent = 1;
constexpr double kSliderScale = 100.0;

// Indexed by the radio's position, which is also the number showReadout derives from the status
// word and OnCommandSource writes. Both language tables must keep this order.
constexpr std::array<const char*, 4> kSourceCaptionsEnglish{
    "Freq = Inverter / Ope = Inverter", "Freq = PC Soft  / Ope = Inverter", "Freq = Inverter / Ope = PC Soft",
    "Freq = PC Soft  / Ope = PC Soft"};
constexpr std::array<const char*, 4> kSourceCaptionsChinese{
    "频率指令=变频器 / 运行指令=变频器", "频率指令=上位机 / 运行指令=变频器",
    "频率指令=变频器 / 运行指令=上位机", "频率指令=上位机 / 运行指令=上位机"};

// The value of a word by the converter, and its text; the text is empty when the word has none.
struct Converted {
    double value = 0.0;
    std::string text;
};

// The converter's return code is dropped, so the text is the only sign that the word could be
// shown; updateDisplay turns an empty one into a dash.
Converted convert(int attribute, std::uint16_t word, double n03) {
    Converted out;
    std::array<char, SRVPRD_VALUE_TEXT_SIZE> text{};
    (void)srvPrd_wZokusei_XRd(static_cast<short>(attribute), word, &out.value, 0.0, nullptr, nullptr, nullptr,
                              text.data(), n03, 0, 0.0, 0);
    out.text = plat::bufferText(text);
    return out;
}

void setColour(QWidget* widget, platqt::ColorRef colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, platqt::fromColorRef(colour));
    colours.setColor(QPalette::ButtonText, platqt::fromColorRef(colour));
    widget->setPalette(colours);
}

} // namespace

// One tick shows the readout of the last finished cycle, posts the next cycle and only then rearms
// the timer. A tick that returns early needs another way back in: tickWaiting_ makes the cycle's
// completion call this again, and an open box does so when answered. Once the dialog is closing,
// the ticking simply ends.
void CTrialRunDlg::OnTimer() {
    refreshTimer_.stop();
    m_nTimerID = 0;
    if (closing_ || !opened_) {
        return;
    }
    if (cycleBusy_) {
        // The cycle in progress is shown when it has ended.
        tickWaiting_ = true;
        return;
    }
    if (boxes_.asking()) {
        boxes_.whenAnswered([this] { OnTimer(); });
        return;
    }
    // The set buttons turn blue when pressed and go black on the first tick after their write
    // succeeded. enableCommands may colour the source button again later in the same tick.
    if (freqWritten_ && setFrequency_->isEnabled()) {
        setFrequency_->setForeColor(kBlack);
    }
    if (sourceWritten_) {
        setSource_->setForeColor(kBlack);
    }
    freqWritten_ = sourceWritten_ = false;
    for (std::size_t i = 0; i < monitorItems_.size(); ++i) {
        const int chosen = monitorItems_[i]->currentIndex();
        // A combo box without a selection reports -1, which must not reach selections_, since
        // updateDisplay uses it as an index. The keys count from 1, so the first box is saved as
        // Monitor_Index1.
        if (chosen >= 0 && chosen != selections_[i]) {
            selections_[i] = chosen;
            (void)drovane::WriteModelIniInt(drovane::inikey::kTrialRun,
                                            "Monitor_Index" + std::to_string(i + 1), chosen, modelKind_);
        }
    }
    showReadout();
    postCycle();
    m_nTimerID = IDT_TRIAL_REFRESH;
    // The floor of 1 keeps a zero or negative setting from reaching the timer.
    refreshTimer_.start(std::max(settings_.elapse, 1));
}

// The order below matters: the two enable flags come from the status word and must be set before
// enableCommands reads them, and firstReadDone_ opens sendOperationWord, which refuses to build a
// word before the drive has been read once.
void CTrialRunDlg::showReadout() {
    if (readout_.codeMissing) {
        // Cleared before asking, because readout_ stays in place until the next cycle ends and
        // would otherwise raise the same box again.
        readout_.codeMissing = false;
        boxes_.ask(m_ConnSet, m_nConnectionNo,
                   {{platqt::loadString(drovane::kIdsTrialCodeMissing), platqt::MB_OK, {}}});
    }
    if (readout_.ready == 0) {
        // With nothing ready, a present row whose read has not failed gets an empty status, as its
        // first cycle may still be under way. An absent row shows no answer, and other row states
        // show not probed.
        const int state = rowState(m_nConnectionNo);
        if (readFailed_) {
            // A drive that stopped answering must not look like one still running.
            showNotLive();
            setStatusText(state == SRVPRD_ROW_PRESENT || state == kAbsent ? drovane::kIdsMonitorNoAnswer
                                                                          : drovane::kIdsMonitorNotProbed);
            return;
        }
        setStatusText(state == SRVPRD_ROW_PRESENT ? 0
                      : state == kAbsent          ? drovane::kIdsMonitorNoAnswer
                                                  : drovane::kIdsMonitorNotProbed);
        return;
    }
    runEnabled_ = (readout_.statusWord & kBitRunByLink) != 0;
    freqEnabled_ = (readout_.statusWord & kBitFrequencyByLink) != 0;
    // Bit 3 is the run command, bit 4 the frequency; the radios list the frequency first.
    int source = (runEnabled_ ? 1 : 0) + (freqEnabled_ ? 2 : 0);
    // Swaps 1 and 2 to match the radios. With only bit 4 set, the sum is 2 and becomes 1, the
    // caption with the frequency from the PC and the run command from the inverter; 0 and 3 stay
    // as they are.
    source = source == 1 ? 2 : source == 2 ? 1 : source;
    if (source != reportedSource_) {
        reportedSource_ = source;
        OnRadioCaptions();
    }
    firstReadDone_ = true;
    enableCommands();
    showReadOperation();
    updateDisplay();
    setStatusText(drovane::kIdsMonitorConnected);
}

void CTrialRunDlg::setStatusText(std::uint32_t id) {
    status_->setText(id == 0 ? QString() : platqt::stringText(id));
}

// Starts one read cycle; cycleBusy_ keeps OnTimer from starting a second. The job gets copies of
// the station and selections, so changes in the dialog do not reach a cycle under way. The command
// count taken before posting later tells showReadOperation whether the readout is older than the
// last command.
void CTrialRunDlg::postCycle() {
    cycleBusy_ = true;
    const unsigned commandsBefore = runCommandsSent_;
    const bool posted = post(
        [station = station_, selections = selections_](drovane::CTrialRunData& drive) {
            drive.SetStation(station);
            for (int i = 0; i < drovane::CTrialRunData::kMonitorFields; ++i) {
                drive.SetMonitorSelection(i, selections[static_cast<std::size_t>(i)]);
            }
            bool missing = false;
            // Station 0 is never read: the cycle fails as a drive that does not answer.
            const int result = station != 0 ? drive.ReadStatus(&missing) : -1;
            drovane::TrialReadout readout = drive.readout();
            readout.codeMissing = missing;
            readout.ready = result == 0 ? readout.ready : 0;
            return readout;
        },
        [this, station = station_, commandsBefore](drovane::TrialReadout readout) {
            if (station != station_) {
                // A cycle of the drive shown before a change is not shown as the new drive's.
                const bool missing = readout.codeMissing;
                // Only the missing-code flag outlives a change of drive, so its message is still
                // shown.
                readout = drovane::TrialReadout{};
                readout.codeMissing = missing;
            }
            readout_ = std::move(readout);
            readoutAfter_ = commandsBefore;
            // Station 0 and a change of drive also leave ready at 0, but neither means that the
            // shown drive fell silent, so they must not blank the display through showNotLive.
            readFailed_ = readout_.ready == 0 && station != 0 && station == station_;
            cycleBusy_ = false;
            if (std::exchange(tickWaiting_, false)) {
                OnTimer();
            }
        });
    if (!posted) {
        // No completion will come for a refused post; with the flag left set, later ticks would
        // wait for it forever.
        cycleBusy_ = false;
    }
}

void CTrialRunDlg::showNotLive() {
    runState_->clear();
    for (CColorStatic* field : monitorValues_) {
        field->clear();
    }
}

void CTrialRunDlg::updateDisplay() {
    if (readout_.returned == 0) {
        return;
    }
    const auto alarm = static_cast<std::uint8_t>(readout_.value(readout_.alarmPos).value_or(0));
    const std::uint16_t status = readout_.value(readout_.statusPos).value_or(0);
    runState_->SetTextColor(kRunStateColor);
    runState_->setText(QString::fromStdString(drovane::formatRunStatus(settings_, status, alarm, false)));

    // A readout without the maximum keeps the earlier one. This value bounds the spin buttons, the
    // slider and the frequency that may be sent.
    if (settings_.perUnit()) {
        maxFrequency_ = 20000.0;
    } else if (const auto word = readout_.value(readout_.maxFreqPos)) {
        maxFrequency_ = convert(settings_.maxFreqFormat, *word, 0.0).value;
    }
    if (readout_.group251 != 0) {
        sliderMax_ = maxFrequency_;
        // A narrower range can move the slider and emit its signals, which must not pass for user
        // input.
        const QSignalBlocker quiet(slider_);
        slider_->setRange(0, static_cast<int>(std::lround(maxFrequency_ * kSliderScale)));
    }
    for (std::size_t i = 0; i < monitorValues_.size(); ++i) {
        const int item = selections_[i];
        CColorStatic* field = monitorValues_[i];
        if (item == drovane::TrialRunSettings::kStatusItem) {
            field->setText(QString::fromStdString(drovane::formatRunStatus(settings_, status, alarm, true)));
            field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            continue;
        }
        const int pos = readout_.monitorPos[i];
        const auto word = readout_.value(pos);
        const drovane::TrialMonitorItem& shown = settings_.items[static_cast<std::size_t>(item)];
        std::string text = "-";
        // The dash stands for three cases: the word was not read, its state is not exactly
        // kItemValid, or the converter gave no text.
        if (word && readout_.state(pos) == kItemValid) {
            text = convert(shown.format, *word, sliderMax_).text;
            text = text.empty() ? "-" : text + " " + shown.unit;
        }
        field->setText(QString::fromStdString(text));
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Applies the flags from the last status word: the run buttons need the run command to come from
// the link, the frequency controls need the same for the frequency, and reset needs neither.
void CTrialRunDlg::enableCommands() {
    // Commands go to a drive only when one is shown and it has been read.
    const bool drive = station_ != 0 && !settings_.opeFuncCode.empty();
    for (ToggleButton* button : {forward_, reverse_, stop_}) {
        button->setEnabled(drive && runEnabled_);
    }
    reset_->setEnabled(drive);
    for (QWidget* w : std::initializer_list<QWidget*>{frequency_, spin_, setFrequency_, slider_}) {
        w->setEnabled(drive && freqEnabled_);
    }
    // The source button is enabled, in blue, only while the checked radio differs from what the
    // drive reports. Once a written source is read back, the two agree and the button goes black
    // and disabled.
    int selected = 0;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (sources_[i]->isChecked()) {
            selected = static_cast<int>(i);
        }
    }
    const bool same = selected == reportedSource_;
    setSource_->setForeColor(same ? kBlack : kBlue);
    setSource_->setEnabled(station_ != 0 && !same);
    colourRadios();
}

void CTrialRunDlg::OnRadioCaptions() {
    const bool english = platqt::loadString(drovane::kIdsLanguageTag) == "ENG";
    const auto& captions = english ? kSourceCaptionsEnglish : kSourceCaptionsChinese;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        sources_[i]->setText(QString::fromUtf8(captions[i]));
    }
    colourRadios();
}

void CTrialRunDlg::colourRadios() {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        setColour(sources_[i], static_cast<int>(i) == reportedSource_ ? kBlue : kBlack);
    }
}

// Forward and reverse exclude each other: pressing one releases the other before the word is sent,
// so the final word does not carry both bits. OnReverseChange mirrors this.
void CTrialRunDlg::OnForwardChange() {
    if (forward_->value()) {
        forward_->setLocked(true);
        if (reverse_->value()) {
            reverse_->setValue(false);
        }
    } else {
        forward_->setLocked(false);
    }
    sendOperationWord();
}

void CTrialRunDlg::OnReverseChange() {
    if (reverse_->value()) {
        reverse_->setLocked(true);
        if (forward_->value()) {
            forward_->setValue(false);
        }
    } else {
        reverse_->setLocked(false);
    }
    sendOperationWord();
}

void CTrialRunDlg::OnStopChange() {
    // A release sends nothing, including the one this handler makes at its end.
    if (!stop_->value()) {
        return;
    }
    // Taken before the toggles are cleared, since their change handlers send the word when one was
    // down. The stop button stays down until the end because sendOperationWord reads it to clear
    // both direction bits.
    const bool running = forward_->value() || reverse_->value();
    forward_->setValue(false);
    reverse_->setValue(false);
    if (!running) {
        // Nothing was down here, yet the drive may run on a word written before: stop it all the same.
        sendOperationWord();
    }
    stop_->setValue(false);
}

// Builds the word from the last accepted one, so bits other than forward and reverse pass through
// unchanged. From 0x0001, with forward up and reverse down, the result is 0x0002. A disabled
// button leaves its bit alone. opeWord_ takes the new word only after a successful write, which
// gives showAcceptedOperation a state to fall back to.
void CTrialRunDlg::sendOperationWord() {
    if (!firstReadDone_ || station_ == 0) {
        return;
    }
    std::uint16_t word = opeWord_;
    const auto apply = [&word](bool set, std::uint16_t bits) {
        word = static_cast<std::uint16_t>(set ? word | bits : word & ~bits);
    };
    if (forward_->isEnabled()) {
        apply(forward_->value(), kForwardBit);
    }
    if (reverse_->isEnabled()) {
        apply(reverse_->value(), kReverseBit);
    }
    if (stop_->isEnabled() && stop_->value()) {
        apply(false, kForwardBit | kReverseBit);
    }
    // Counted before posting, so that a cycle already under way is recognised as older than this
    // command.
    ++runCommandsSent_;
    (void)post(
        [word, station = station_](drovane::CTrialRunData& drive) {
            drive.SetStation(station);
            return drive.WriteOperationWord(word) == 0 ? 0 : drive.lastTransferResult();
        },
        [this, word](int result) {
            if (result == 0) {
                opeWord_ = word;
                return;
            }
            // A stop that did not reach the drive leaves it running: a warning, not a notice.
            if ((word & (kForwardBit | kReverseBit)) == 0) {
                (void)drovane::ShowErrorCodeWarning(result);
            } else {
                showWriteResult(result);
            }
            showAcceptedOperation();
        });
}

// Signals are blocked because the change handlers would send the word straight back to the drive.
// As those handlers do not run, the locks are set here by hand.
void CTrialRunDlg::showAcceptedOperation() {
    // The toggles never show a command the drive refused; pressing again sends it again.
    const QSignalBlocker quietForward(forward_);
    const QSignalBlocker quietReverse(reverse_);
    forward_->setValue((opeWord_ & kForwardBit) != 0);
    reverse_->setValue((opeWord_ & kReverseBit) != 0);
    forward_->setLocked(forward_->value());
    reverse_->setLocked(reverse_->value());
}

void CTrialRunDlg::showReadOperation() {
    // A drive that lost its command (a power cut, another tool) must not look commanded; a cycle read
    // before the last command does not know it yet.
    const auto word = readout_.value(readout_.operationPos);
    // If a cycle was posted at count 4 and a command then raised the count to 5, its readout is
    // ignored; the cycle posted after the command carries 5 and is taken.
    if (!word || readoutAfter_ != runCommandsSent_) {
        return;
    }
    opeWord_ = *word;
    showAcceptedOperation();
}

void CTrialRunDlg::OnResetChange() {
    if (!reset_->value()) {
        return;
    }
    // Without a reset code or a station nothing is sent, yet the button still springs back. The
    // result is shown on success as well as on failure.
    if (!settings_.resetCode.empty() && station_ != 0) {
        (void)post(
            [station = station_](drovane::CTrialRunData& drive) {
                drive.SetStation(station);
                return drive.WriteReset() == 0 ? 0 : drive.lastTransferResult();
            },
            [this](int result) { showWriteResult(result); });
    }
    reset_->setValue(false);
}

// Blue marks text that differs from the last frequency written with success. The slider follows
// the text, 12.34 giving 1234, and goes to 0 when the text is no number; blocking its signals
// keeps the move from coming back as input.
void CTrialRunDlg::OnFrequencyChange() {
    if (frequency_->text().toStdString() != lastFrequencySent_) {
        setFrequency_->setForeColor(kBlue);
    }
    const auto value = plat::parseDouble(frequency_->text().toStdString());
    const QSignalBlocker quiet(slider_);
    slider_->setValue(static_cast<int>(std::lround(value.value_or(0.0) * kSliderScale)));
}

// The converter is called in the other direction, from value to word, just to learn the step at
// this value. Text that is no number, or a step of 0, leaves the field as it is.
bool CTrialRunDlg::OnSpinDelta(int delta) {
    const auto value = plat::parseDouble(frequency_->text().toStdString());
    if (!value) {
        return true;
    }
    double step = 0.0;
    short word = 0;
    (void)srvPrd_wZokusei_XRd(settings_.freqFormat, 0, nullptr, *value, &word, nullptr, &step, nullptr, 0.0,
                              0, 0.0, 0);
    if (step <= 0.0) {
        return true;
    }
    const double next = delta > 0 ? *value + step : *value - step;
    // Half a step of tolerance absorbs rounding in the sum. With a maximum of 50.00 and a step of
    // 0.01, a result a hair above 50 passes, while 50.01 exceeds 50.005 and is refused.
    if (next >= 0.0 && next <= maxFrequency_ + step / 2) {
        frequency_->setText(settings_.perUnit() ? QString::number(std::lround(next))
                                                : QString::asprintf("%.2f", next));
    }
    return true; // the text is the position
}

void CTrialRunDlg::OnSliderReleased() {
    double value = slider_->value() / kSliderScale;
    // The slider's range is renewed only by readouts with group251 set, so it can lie above a
    // maximum that has since dropped.
    if (value > maxFrequency_) {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(static_cast<int>(std::lround(maxFrequency_ * kSliderScale)));
        value = maxFrequency_;
    }
    frequency_->setText(QString::asprintf("%.2f", value));
}

// Sends the typed frequency if it lies between 0 and the maximum, both included. The text is
// captured with the request, so edits made while the write is under way still count as unsent. A
// failed write leaves lastFrequencySent_ alone and the button blue.
void CTrialRunDlg::OnFrequencySet() {
    if (!setFrequency_->value()) {
        return;
    }
    const std::string text = frequency_->text().toStdString();
    const auto value = plat::parseDouble(text);
    if (!value || *value < 0.0 || *value > maxFrequency_) {
        (void)platqt::frameworkMessageBox(platqt::loadString(drovane::kIdsTrialFrequencyRange),
                                          platqt::MB_OK);
    } else if (station_ != 0) {
        setFrequency_->setForeColor(kBlue);
        (void)post(
            [frequency = *value, station = station_](drovane::CTrialRunData& drive) {
                drive.SetStation(station);
                return drive.WriteFrequency(frequency);
            },
            [this, text](int result) {
                if (result == 0) {
                    freqWritten_ = true;
                    lastFrequencySent_ = text;
                }
            });
    }
    setFrequency_->setValue(false);
}

// Writes the index of the checked radio as the source. A success is merged into sourceWritten_, so
// a later failure before the next tick does not erase it. The radios turn blue only from a
// readout, not from this write.
void CTrialRunDlg::OnCommandSource() {
    if (!setSource_->value()) {
        return;
    }
    int value = 0;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (sources_[i]->isChecked()) {
            value = static_cast<int>(i);
        }
    }
    setSource_->setForeColor(kBlue);
    if (station_ != 0) {
        (void)post(
            [value, station = station_](drovane::CTrialRunData& drive) {
                drive.SetStation(station);
                // With the frequency from the drive again, the link's frequency must not linger.
                if (value == 0 || value == 2) {
                    (void)drive.WriteFrequency(0);
                }
                return drive.WriteCommandSource(value);
            },
            [this](int result) { sourceWritten_ = sourceWritten_ || result == 0; });
    }
    setSource_->setValue(false);
}
