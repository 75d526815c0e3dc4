/*
 * Offers the initialisation modes found in the settings and turns the user's pick into a function
 * kind and a value. exec refills the combo box through OnInitDialog before each modal run, accept
 * keeps the combo index in m_nSel, and GetSelection later maps that index through m_ModeList to
 * the numbered settings keys. A cancelled run leaves m_nSel as it was, so GetSelection belongs
 * after an exec that returned IDOK.
 */
#include "params/autotuning/initinvselectmode.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "params/autotuning/initmodes.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "settings/settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace drovane;

namespace {

std::string languageSection() {
    return initModeSection(platqt::loadString(kIdsLanguageTag) == "CHS");
}

// The stem FuncKind with mode number 3 gives the key FuncKind3.
std::string modeKeyOf(std::string_view stem, int i) {
    return std::string(stem) + std::to_string(i);
}

} // namespace

CInitInvSelectMode::CInitInvSelectMode(int modelKind, QWidget* parent)
    : QDialog(parent), m_cbMode(platqt::withControlId(new QComboBox(this), kIdcInitModeList)),
      m_nModelKind(modelKind), m_pView(parent) {
    setWindowTitle(platqt::dialogText(kIddInitMode, 0));
    auto* label = platqt::withControlId(new QLabel(platqt::dialogText(kIddInitMode, kIdcInitModeLabel), this),
                                        kIdcInitModeLabel);
    auto* note = platqt::withControlId(new QLabel(platqt::dialogText(kIddInitMode, kIdcInitModeNote), this),
                                       kIdcInitModeNote);
    note->setWordWrap(true);
    auto* buttons = platqt::okCancelButtons(this, kIddInitMode);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_cbMode);
    layout->addSpacing(6);
    layout->addWidget(note);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

CInitInvSelectMode::~CInitInvSelectMode() = default;

bool CInitInvSelectMode::OnInitDialog() {
    m_cbMode->clear();
    m_ModeList.clear();
    const std::string section = languageSection();
    // A negative count becomes 0, because the cast below would turn it into a huge reserve.
    m_nNumOfList = std::max(ReadAppIniInt(section, "NumOfList", 0), 0);
    m_ModeList.reserve(static_cast<std::size_t>(m_nNumOfList));
    const auto read = [](std::string_view sec, std::string_view key) { return ReadAppIniString(sec, key); };
    for (const InitMode& mode : listInitModes(read, section, m_nModelKind)) {
        m_cbMode->addItem(QString::fromStdString(mode.name));
        // Modes that are not listed leave gaps, so a combo position can differ from its mode
        // number: with modes 0, 1 and 3 listed, position 2 holds 3.
        m_ModeList.push_back(mode.index);
    }
    m_cbMode->setCurrentIndex(m_ModeList.empty() ? -1 : 0);
    // Without a mode OK would initialise with a mode the user never saw.
    ok_->setEnabled(!m_ModeList.empty());
    return true;
}

int CInitInvSelectMode::exec() {
    OnInitDialog();
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CInitInvSelectMode::accept() {
    if (m_ModeList.empty()) {
        return;
    }
    m_nSel = m_cbMode->currentIndex();
    done(platqt::IDOK);
}

// The defaults follow the combo position, the keys the mode number. Position 2 holding mode 3
// looks up FuncKind3 and SetVal3, and without those keys gives kind 4 and value 3. With nothing
// chosen m_nSel is -1, no key is read, and the result is kind 4 with value 0.
int CInitInvSelectMode::GetSelection(int* funcKind) const {
    const InitChoice defaults = initChoiceOf(m_nSel, std::nullopt, std::nullopt);
    InitChoice choice = defaults;
    if (m_nSel >= 0 && static_cast<std::size_t>(m_nSel) < m_ModeList.size()) {
        const std::string section = languageSection();
        const int i = m_ModeList[static_cast<std::size_t>(m_nSel)];
        choice = initChoiceOf(m_nSel, ReadAppIniInt(section, modeKeyOf("FuncKind", i), defaults.funcKind),
                              ReadAppIniInt(section, modeKeyOf("SetVal", i), defaults.value));
    }
    if (funcKind != nullptr) {
        *funcKind = choice.funcKind;
    }
    return choice.value;
}
