/*
 * Shows a parameter set's file name, series, voltage class, capacity, date and comment, and writes
 * the user's changes back to the set. The base page builds the widgets and leaves its hooks empty;
 * CPrmPropertyListPage fills them for the document of its view. FillPage fetches the data set and
 * refreshes the fields, and the change handlers then work on that stored pointer. A voltage or
 * capacity change is confirmed, tried in the library and only then stored, while the remembered
 * positions let a refused choice be undone. A template is built in a separate set, receives the
 * old values and is then copied over the document's set.
 */
#include "params/chooser/propertylistpage.h"

#include "framework/vantrexapp.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "Kestrom.h"
#include "messages/messages.h"
#include "params/chooser/chooserrules.h"
#include "params/document/prmdataset.h"
#include "params/document/prmeditdoc.h"
#include "params/document/prmeditview.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"

#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

using namespace drovane;

namespace {

constexpr int kFileNameItem = 2;
constexpr int kDateTimeItem = 12;
// FillPage's result when the voltage or the capacity list can't be had. The callers answer it with
// the message that there is no capacity.
constexpr int kNoCapacityList = -3;
constexpr int kStoredCommentChars = 999;

std::string infoText(CPrmDataSet& set, int item) {
    // Zeroed first, so a read that writes nothing gives an empty string.
    char text[SRVPRD_INFO_TEXT_SIZE] = {};
    (void)srvPrd_Para_Ctl_Inf_Rd(set.set(), item, nullptr, text);
    return std::string(plat::bufferText(text));
}

void fillList(QComboBox& list, const std::vector<std::string>& fields) {
    const QSignalBlocker quiet(list);
    list.clear();
    for (const std::string& field : fields) {
        list.addItem(platqt::toQString(field));
    }
}

bool confirmed(std::uint32_t question) {
    return ShowMessageStyled(platqt::loadString(question),
                             platqt::MB_OKCANCEL | platqt::MB_ICONEXCLAMATION) == platqt::IDOK;
}

// The list shows position again, without telling the page.
void showPosition(QComboBox& list, int position) {
    const QSignalBlocker quiet(list);
    // A position beyond the list shows no entry rather than a wrong one: position 5 in a list of 4
    // becomes -1.
    list.setCurrentIndex(position < list.count() ? position : -1);
}

} // namespace

CUiePropertyListPage::CUiePropertyListPage() : CUieScalablePage(kIddPropertyPage, 0) {}

CUiePropertyListPage::~CUiePropertyListPage() = default;

// The hooks of the plain page do nothing, so OnInitDialog and OnSetActive can call FillPage
// without a document behind the page.
int CUiePropertyListPage::FillPage() {
    return 0;
}

void CUiePropertyListPage::OnCommentChange() {}
void CUiePropertyListPage::ChangeInitialSet() {}
void CUiePropertyListPage::OnVoltageClassChange() {}
void CUiePropertyListPage::OnCapacityChange() {}
void CUiePropertyListPage::SetFromTemplate() {}

void CUiePropertyListPage::OnScale() {}

bool CUiePropertyListPage::OnInitDialog() {
    CUieScalablePage::OnInitDialog();
    fileName_ = platqt::withControlId(new QLabel(this), kIdcPropertyFile);
    series_ = platqt::withControlId(new QLabel(this), kIdcPropertySeries);
    voltage_ = platqt::withControlId(new QComboBox(this), kIdcPropertyVoltage);
    capacity_ = platqt::withControlId(new QComboBox(this), kIdcPropertyCapacity);
    dateTime_ = platqt::withControlId(new QLabel(this), kIdcPropertyDate);
    comment_ = platqt::withControlId(new QPlainTextEdit(this), kIdcPropertyComment);
    fileName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    voltage_->setMinimumContentsLength(18);
    capacity_->setMinimumContentsLength(10);
    auto* layout = new QGridLayout(this);
    layout->setColumnStretch(1, 1);
    int row = 0;
    const auto addRow = [&](std::uint16_t labelId, QWidget* field) {
        layout->addWidget(platqt::dialogControl<QLabel>(this, kIddPropertyPage, labelId), row, 0,
                          Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(field, row, 1);
        ++row;
    };
    addRow(kIdcPropertyFileLabel, fileName_);
    addRow(kIdcPropertySeriesLabel, series_);
    addRow(kIdcPropertyVoltageLabel, voltage_);
    addRow(kIdcPropertyCapacityLabel, capacity_);
    addRow(kIdcPropertyDateLabel, dateTime_);
    addRow(kIdcPropertyCommentLabel, comment_);
    // The last row added is the comment's; it takes the spare height of the page.
    layout->setRowStretch(row - 1, 1);
    for (QComboBox* list : {voltage_, capacity_}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        layout->setAlignment(list, Qt::AlignLeft);
    }
    connect(voltage_, &QComboBox::activated, this, [this] { OnVoltageClassChange(); });
    connect(capacity_, &QComboBox::activated, this, [this] { OnCapacityChange(); });
    connect(comment_, &QPlainTextEdit::textChanged, this, &CUiePropertyListPage::onCommentEdited);
    (void)FillPage();
    m_bReady = true;
    return true;
}

// Fills the page again on each activation, because the set may have changed while another page was
// shown.
bool CUiePropertyListPage::OnSetActive() {
    const bool active = CUieScalablePage::OnSetActive();
    if (active && FillPage() == kNoCapacityList) {
        (void)ShowMessageId(kIdsPropertyNoCapacity);
    }
    return active;
}

// Moves the comment from the edit to m_strComment when save is true, and the other way when it is
// false. Before OnInitDialog there is no edit and nothing happens. Signals are blocked while the
// edit is filled, so that loading a comment does not count as an edit by the user.
void CUiePropertyListPage::DoDataExchange(bool save) {
    if (comment_ == nullptr) {
        return;
    }
    if (save) {
        m_strComment = comment_->toPlainText().toStdString();
        return;
    }
    const QSignalBlocker quiet(comment_);
    const QString text = platqt::toQString(m_strComment);
    // A longer comment from a file stays whole; what the user types is held to the edit's limit.
    commentLimit_ = std::max(kCommentEditChars, static_cast<int>(text.size()));
    comment_->setPlainText(text);
}

// Cuts text beyond the limit back to its beginning. Signals are blocked for the cut, as
// setPlainText would otherwise call this method again; it also puts the cursor at the start, so
// the cursor is moved back to the end. OnCommentChange then runs once, with the text already cut.
void CUiePropertyListPage::onCommentEdited() {
    const QString text = comment_->toPlainText();
    if (text.size() > commentLimit_) {
        const QSignalBlocker quiet(comment_);
        comment_->setPlainText(text.left(commentLimit_));
        comment_->moveCursor(QTextCursor::End);
    }
    OnCommentChange();
}

CPrmPropertyListPage::CPrmPropertyListPage(CPrmEditView& view) : view_(&view) {}

CPrmPropertyListPage::~CPrmPropertyListPage() = default;

CPrmEditDoc* CPrmPropertyListPage::document() const {
    return view_->GetPrmDocument();
}

void CPrmPropertyListPage::markModified() const {
    if (CPrmEditDoc* doc = document()) {
        doc->SetModifiedFlag(true);
    }
}

// Returns 0, also when there is no data set or no widgets yet, or kNoCapacityList. The pointer to
// the data set is fetched again each time, and the handlers use it until the next fill.
int CPrmPropertyListPage::FillPage() {
    CPrmEditDoc* doc = document();
    m_pDataSet = doc != nullptr ? doc->GetDataSet() : nullptr;
    if (m_pDataSet == nullptr || fileName_ == nullptr) {
        return 0;
    }
    CPrmDataSet& set = *m_pDataSet;
    m_bReady = false;
    // Restores m_bReady on every way out, including the early returns. While it is false,
    // OnCommentChange ignores edits, so filling the page can't mark the document as modified.
    const struct ReadyAgain {
        bool& ready;
        ~ReadyAgain() { ready = true; }
    } readyAgain{m_bReady};

    const std::string name = infoText(set, kFileNameItem);
    fileName_->setText(platqt::toQString(name.empty() ? doc->GetTitle() : name));
    m_nInitSet = set.nInitSet;
    char seriesText[SRVPRD_TYPE_TEXT_SIZE] = {};
    // A set without q50 is looked up with 0. The series goes into the top four bits of the word
    // passed on: series 3 becomes 0x3000.
    const double q50 = codeValue(set, "q50").value_or(0);
    (void)srvPrd_Fnc_GetInvTypeString(static_cast<unsigned short>(set.wSeries << 12), static_cast<int>(q50),
                                      seriesText, nullptr, nullptr, nullptr);
    series_->setText(platqt::toQString(plat::bufferText(seriesText)));

    int count = 0;
    char voltages[SRVPRD_VOLT_LIST_SIZE] = {};
    if (srvPrd_Para_getVoltStringList(set.set(), &count, voltages) != SRVPRD_OK) {
        fillList(*voltage_, {});
        return kNoCapacityList;
    }
    fillList(*voltage_, listFields(plat::bufferText(voltages), count));
    // The voltage position must be known before the capacity list is filled, since the capacities
    // are fetched for that position.
    m_nVoltPos = voltagePositionOf(set.wVoltClass, voltage_->count());
    showPosition(*voltage_, m_nVoltPos);
    if (fillCapacityList() != 0) {
        return kNoCapacityList;
    }
    dateTime_->setText(platqt::toQString(infoText(set, kDateTimeItem)));
    m_strComment = set.GetFileComment();
    DoDataExchange(false);
    return 0;
}

int CPrmPropertyListPage::fillCapacityList() {
    char capacities[SRVPRD_CAPACITY_LIST_SIZE] = {};
    if (srvPrd_Para_getCapacityStringList(m_pDataSet->set(), m_nVoltPos, capacities) != SRVPRD_OK) {
        fillList(*capacity_, {});
        return kNoCapacityList;
    }
    fillList(*capacity_, listFields(plat::bufferText(capacities)));
    // A set with a shift shows its capacities one position later: stored index 2 with shift 1 is
    // position 3. OnCapacityChange undoes this through capacityIndexAt.
    m_nCapaPos = m_pDataSet->wU98Word + capacityShiftOf(*m_pDataSet);
    showPosition(*capacity_, m_nCapaPos);
    return 0;
}

// Stores the edited comment in the set and marks the document as modified. The cut counts QString
// characters, not bytes, so it can't split a UTF-8 sequence; the UTF-8 text stored may be longer
// than 999 bytes.
void CPrmPropertyListPage::OnCommentChange() {
    if (!m_bReady || m_pDataSet == nullptr) {
        return;
    }
    DoDataExchange(true);
    const QString cut = platqt::toQString(m_strComment).left(kStoredCommentChars);
    (void)m_pDataSet->SetFileComment(cut.toStdString());
    markModified();
}

// Choosing the position already in effect asks nothing and changes nothing. Otherwise the set is
// left alone until the user has confirmed and the library has accepted the new class; in both
// refusals the list returns to m_nVoltPos.
void CPrmPropertyListPage::OnVoltageClassChange() {
    const int p = voltage_->currentIndex();
    if (m_pDataSet == nullptr || p == m_nVoltPos) {
        return;
    }
    CPrmDataSet& set = *m_pDataSet;
    if (!confirmed(kIdsPropertyVoltage)) {
        showPosition(*voltage_, m_nVoltPos);
        return;
    }
    // A position of -1, no selection, is refused before it reaches the library. The library takes
    // the zero-based position, whereas the set stores the class as position + 1.
    if (p < 0 || srvPrd_Para_ChangeVoltCapa(set.set(), 1, p, set.wU98Word, 0) != SRVPRD_OK) {
        (void)ShowMessageId(kIdsPropertyVoltageRefused);
        showPosition(*voltage_, m_nVoltPos);
        return;
    }
    set.wVoltClass = static_cast<std::uint16_t>(p + 1);
    // Only the class bits of u96 change: with position 1 the class is 2, and 0x3021 becomes
    // 0x3022.
    const auto u96 = static_cast<std::uint16_t>(codeValue(set, "u96").value_or(0));
    (void)storeCodeWord(set, "u96", u96WithVoltageClass(u96, set.wVoltClass));
    m_nVoltPos = p;
    markModified();
    // The capacities of the new class, so that the next choice stores a capacity of that class.
    if (fillCapacityList() != 0) {
        (void)ShowMessageId(kIdsPropertyNoCapacity);
    }
}

// Works like the voltage change: confirm, try, then store. A position below the shift stands for
// no index and is refused; with shift 1, position 0 is refused and position 3 gives index 2.
void CPrmPropertyListPage::OnCapacityChange() {
    const int p = capacity_->currentIndex();
    if (m_pDataSet == nullptr || p == m_nCapaPos) {
        return;
    }
    CPrmDataSet& set = *m_pDataSet;
    if (!confirmed(kIdsPropertyCapacity)) {
        showPosition(*capacity_, m_nCapaPos);
        return;
    }
    const std::optional<int> index = capacityIndexAt(p, capacityShiftOf(set));
    if (!index || srvPrd_Para_ChangeVoltCapa(set.set(), 0, set.wVoltClass - 1, *index, 0) != SRVPRD_OK) {
        (void)ShowMessageId(kIdsPropertyCapacityRefused);
        showPosition(*capacity_, m_nCapaPos);
        return;
    }
    set.wU98Word = static_cast<std::uint16_t>(*index);
    (void)storeCodeWord(set, "u98", *index);
    // The capacity is held in wU98Word, in code u98 and in dU98. The three are written together so
    // that they agree.
    set.dU98 = *index;
    m_nCapaPos = p;
    markModified();
}

// Lets the library switch the set to initial set n, then reads u96 and u98 back, so that the set's
// own class and capacity words follow the values it left. With n = 1, a u96 of 0x3012 gives class
// 2 and is stored as 0x3022, as bits 4 to 7 hold n + 1.
void CPrmPropertyListPage::ApplyInitialSet(CPrmDataSet& set, int n) {
    (void)srvPrd_Para_ChangeInitSet(set.set(), n, 0, 0);
    const auto u96 = static_cast<std::uint16_t>(codeValue(set, "u96").value_or(0));
    set.wVoltClass = static_cast<std::uint16_t>(u96 & 0xFU);
    (void)storeCodeWord(set, "u96", u96WithInitialSet(u96, n));
    const double u98 = codeValue(set, "u98").value_or(0);
    set.wU98Word = static_cast<std::uint16_t>(u98);
    set.dU98 = u98;
    (void)srvPrd_Para_ChangeVoltCapa(set.set(), 1, set.wVoltClass - 1, set.wU98Word, 0);
    m_nInitSet = n;
    m_nVoltPos = set.wVoltClass - 1;
    m_nCapaPos = set.wU98Word;
}

// Rebuilds the document's set on the table at path. The work is done in m_pTemplateSet, so when
// InitNew fails its result is returned and the document's set is untouched. The work area and the
// table path are set before InitNew runs.
int CPrmPropertyListPage::ApplyTemplateFile(const std::string& path) {
    if (m_pDataSet == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    CPrmDataSet& set = *m_pDataSet;
    m_pTemplateSet = CPrmDataSet::Create(set.GetInvType());
    CPrmDataSet& made = *m_pTemplateSet;
    made.pWorkArea = theApp.GetWorkArea();
    made.SetTablePath(path);
    if (const int r = made.InitNew(set.GetInvType()); r != SRVPRD_OK) {
        m_pTemplateSet.reset();
        return r;
    }
    ApplyInitialSet(made, m_nInitSet);
    // Runs after the initial set is applied, so the document's values replace the template's for
    // codes that both sets have.
    carryOver(set, made);
    set.CopyFrom(made.set());
    m_pTemplateSet.reset();
    markModified();
    // The set has new contents now, so the fields and the remembered positions are worked out
    // again from it.
    if (FillPage() == kNoCapacityList) {
        (void)ShowMessageId(kIdsPropertyNoCapacity);
    }
    return SRVPRD_OK;
}

// Copies values, the file name and the item list from one set to another. Codes are matched by
// name, because the same code can have a different position or index in the other table. Codes the
// target lacks are dropped, and codes that only the target has keep its own values.
void CPrmPropertyListPage::carryOver(const CPrmDataSet& from, CPrmDataSet& to) const {
    const int fixed = from.nFixedSelFlag != 0 ? std::min(from.nFixedSel, kestrom::funcCount(from)) : 0;
    // The fixed selection goes through the library's change function first. The next loop passes
    // over these records again and writes their values directly, together with the reference
    // values.
    for (int i = 1; i <= fixed; ++i) {
        const SPrdFnc_Data& rec = kestrom::record(from, i);
        if (const int j = srvPrd_Func_Get(&to, rec.szName); kestrom::isValidIndex(to, j)) {
            (void)srvPrd_Para_Dat_Chg(to.set(), j, rec.dValue);
        }
    }
    for (int i = 1; i <= kestrom::funcCount(from); ++i) {
        const SPrdFnc_Data& rec = kestrom::record(from, i);
        if (const int j = srvPrd_Func_Get(&to, rec.szName); kestrom::isValidIndex(to, j)) {
            SPrdFnc_Data& target = kestrom::record(to, j);
            target.dValue = rec.dValue;
            target.dRefValue = rec.dRefValue;
            // A carried value does not count as a change in the new set.
            target.bChanged = 0;
        }
    }
    plat::copyBounded(to.szFileName, plat::bufferText(from.szFileName));
    const SPrdGrp_Data* lists = from.GetItemList();
    SPrdGrp_Data* kept = to.GetItemList();
    if (lists == nullptr || kept == nullptr) {
        return;
    }
    // next counts the entries kept and i the entries read, so a dropped entry leaves no gap: if
    // the second of three is dropped, the others land in places 0 and 1 and the end mark in place
    // 2. next never passes i, and the loop stops one short of kItemListSize, so there is room for
    // the end mark.
    int next = 0;
    for (int i = 0; i < CPrmDataSet::kItemListSize - 1 && lists[i].nFirst != -1; ++i) {
        const SPrdGrp_Data& entry = lists[i];
        // nSecond holds a record's nIndex, which belongs to the old table. It is translated
        // through the name: old index to record, record to name, name to the index in the new set.
        const auto code = std::find_if(from.stFunc, from.stFunc + kestrom::funcCount(from),
                                       [&](const SPrdFnc_Data& rec) { return rec.nIndex == entry.nSecond; });
        if (code == from.stFunc + kestrom::funcCount(from)) {
            continue;
        }
        const int j = srvPrd_Func_Get(&to, code->szName);
        if (!kestrom::isValidIndex(to, j)) {
            continue;
        }
        kept[next] = entry;
        kept[next].nSecond = kestrom::record(to, j).nIndex;
        ++next;
    }
    kept[next] = SPrdGrp_Data{};
    // An nFirst of -1 ends the list. It is written even when no entry was kept, so that nothing
    // behind it is read as part of the list.
    kept[next].nFirst = -1;
}
