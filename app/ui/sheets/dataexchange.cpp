/*
 * Carries values between a window's members and its Qt widgets, in one direction per pass.
 * UpdateData builds the pass object on the stack, hands it to the window's DoDataExchange and
 * reads the outcome from it. The exchanges share the failed flag, which only a rejected number
 * sets; each one tests it before it touches a control or a member.
 */
#include "ui/sheets/dataexchange.h"

#include "platform/qt/frameworkids.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace drovane {

bool DataExchange::exchangeNumber(QLineEdit& box, long long& value, long long lower, long long upper) {
    if (failed_) {
        return false;
    }
    if (!saving()) {
        box.setText(QString::fromStdString(plat::formatInt(value)));
        return false;
    }
    const auto typed = plat::parseInteger(box.text().trimmed().toStdString());
    if (!typed) {
        fail(box, platqt::loadString(platqt::kIdsParseInt));
        return false;
    }
    if (*typed < lower || *typed > upper) {
        fail(box, plat::fillPlaceholders(platqt::loadString(platqt::kIdsParseIntRange), "%d",
                                         {plat::formatInt(lower), plat::formatInt(upper)}));
        return false;
    }
    // Reached only when saving with a number inside both inclusive bounds, so number() can narrow
    // it without loss as long as the bounds fit the member's type.
    value = *typed;
    return true;
}

void DataExchange::text(QLineEdit& box, std::string& value, int maxChars) {
    if (failed_) {
        return;
    }
    // The limit is set before the text because QLineEdit cuts longer text to its maximum length.
    if (maxChars > 0) {
        box.setMaxLength(maxChars);
    }
    if (saving()) {
        value = box.text().toStdString();
    } else {
        box.setText(QString::fromStdString(value));
    }
}

void DataExchange::check(QAbstractButton& box, int& value) {
    if (failed_) {
        return;
    }
    if (saving()) {
        value = box.isChecked() ? 1 : 0;
    } else {
        // A member holding 2 shows as checked and comes back as 1 from the next saving pass.
        box.setChecked(value != 0);
    }
}

void DataExchange::selection(QComboBox& list, int& index) {
    if (failed_) {
        return;
    }
    if (saving()) {
        index = list.currentIndex();
    } else {
        // An index outside the list, such as 5 with three items, selects nothing, and a later
        // saving pass then stores -1.
        list.setCurrentIndex(index >= 0 && index < list.count() ? index : -1);
    }
}

void DataExchange::radio(std::span<QAbstractButton* const> group, int& index) {
    if (failed_) {
        return;
    }
    if (saving()) {
        index = -1;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (group[i]->isChecked()) {
                index = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
        // An exclusive group cannot uncheck its checked button directly.
        const bool exclusive = group[i]->autoExclusive();
        group[i]->setAutoExclusive(false);
        // An index of -1 or past the end matches no button and so unchecks the whole group.
        group[i]->setChecked(static_cast<int>(i) == index);
        group[i]->setAutoExclusive(exclusive);
    }
}

void DataExchange::fail(QLineEdit& box, const std::string& message) {
    failed_ = true;
    (void)platqt::frameworkMessageBox(message, platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
    box.setFocus();
    box.selectAll();
}

bool DataExchangeWindow::UpdateData(bool saveAndValidate) {
    // A new object for each call, so a failure does not carry over into the next pass.
    DataExchange dx(saveAndValidate ? DataExchange::Direction::In : DataExchange::Direction::Out);
    DoDataExchange(dx);
    return !dx.failed();
}

} // namespace drovane
