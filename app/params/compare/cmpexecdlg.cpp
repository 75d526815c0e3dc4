/*
 * Runs a comparison and shows its differences as a list. Start keeps the sources and calls
 * RunAndShow, which calls Run to fill the view's result table and then FillList to turn the
 * differing entries into rows; the again button enters at RunAndShow with the stored sources. Each
 * row carries its code index, which OnItemChanged hands to the information window, and
 * GetPrintLine reads the rows back as text for the printer. Two flags guard this: running_ blocks
 * a second run and closing, m_bBusy silences selection changes while the list is rebuilt.
 */
#include "params/compare/cmpexecdlg.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "messages/messages.h"
#include "params/compare/cmpexecprint.h"
#include "params/compare/cmprun.h"
#include "params/compare/cmptable.h"
#include "params/document/prmdataset.h"
#include "params/document/prmeditview.h"
#include "params/document/prmtransferpresenter.h"
#include "params/info/prminfodlg.h"
#include "platform/qt/controlid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/waitcursor.h"
#include "platform/text.h"
#include "platform/textfill.h"

#include <array>
#include <new>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

using namespace drovane;

namespace {

constexpr int kCompareMaxInvType = 6;
constexpr int kProgressFull = 100;
constexpr std::array<int, 3> kColumnWidths{200, 100, 100};
constexpr std::array<std::uint32_t, 3> kColumnTitles{kIdsCompareColumnCode, kIdsCompareColumnSource,
                                                     kIdsCompareColumnTarget};

// The compare windows of one view, destroyed with it.
class CompareWindows : public QObject {
public:
    static constexpr const char* kName = "compareWindows";

    explicit CompareWindows(QObject* view) : QObject(view) { setObjectName(QLatin1String(kName)); }
    CompareWindows(const CompareWindows&) = delete;
    CompareWindows& operator=(const CompareWindows&) = delete;
    // A window closed earlier has left its QPointer null, and deleting null does nothing, so no
    // window is destroyed twice.
    ~CompareWindows() override {
        for (const QPointer<CUieCmpExecDlg>& window : windows_) {
            delete window.data();
        }
    }
    void add(CUieCmpExecDlg* window) {
        std::erase_if(windows_, [](const QPointer<CUieCmpExecDlg>& w) { return w.isNull(); });
        windows_.emplace_back(window);
    }

private:
    std::vector<QPointer<CUieCmpExecDlg>> windows_;
};

// One CompareWindows serves all compare windows of a view; the first window creates it as the
// view's child, so it goes when the view does.
void adoptByView(CPrmEditView& view, CUieCmpExecDlg* window) {
    // Found by name: the class has no meta-object of its own for findChild to tell it by.
    auto* windows = dynamic_cast<CompareWindows*>(
        view.findChild<QObject*>(QLatin1String(CompareWindows::kName), Qt::FindDirectChildrenOnly));
    if (windows == nullptr) {
        windows = new CompareWindows(&view);
    }
    windows->add(window);
}

} // namespace

namespace drovane {

int fillCompareList(QTreeWidget& list, CmpResultTable& table, int count) {
    QList<QTreeWidgetItem*> items;
    for (CmpListRow& row : takeListRows(table, count)) {
        auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(row.texts[0]),
                                                     QString::fromStdString(row.texts[1]),
                                                     QString::fromStdString(row.texts[2])});
        item->setData(0, Qt::UserRole, row.index);
        items.append(item);
    }
    list.addTopLevelItems(items);
    return static_cast<int>(items.size());
}

} // namespace drovane

// The dialog has no Qt parent, so adoptByView is what ties it to the view's lifetime. The result
// table stays the view's: windows of one view share it, and opening another clears every nResult,
// while rows already listed keep their own text.
CUieCmpExecDlg::CUieCmpExecDlg(int invType, CPrmEditView& view)
    : QDialog(nullptr), m_pResults(view.GetRowTable()), m_nInvType(invType),
      m_nStation(view.GetConnectionKNo()),
      heading_(platqt::withControlId(new QLabel(this), kIdcCompareHeading)),
      list_(platqt::withControlId(new QTreeWidget(this), kIdcCompareList)),
      bar_(platqt::withControlId(new QProgressBar(this), kIdcCompareProgress)),
      status_(platqt::withControlId(new QLabel(this), kIdcCompareStatus)),
      again_(platqt::withControlId(
          new QPushButton(platqt::dialogText(kIddCompareExec, kIdcCompareAgain), this), kIdcCompareAgain)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(platqt::dialogText(kIddCompareExec, 0));
    if (m_pResults != nullptr) {
        for (stCmpResult& entry : *m_pResults) {
            entry.nResult = 0;
        }
    }
    // Without memory for the printer the window is still built, with m_pPrinter null.
    try {
        m_pPrinter = std::make_unique<CUieCmpExecPrint>(*this);
    } catch (const std::bad_alloc&) {
        ShowMessageId(kIdsComparePrinterFailed);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(list_, 1);
    layout->addWidget(bar_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(again_);
    layout->addLayout(bottom);
    resize(460, 320);
    connect(again_, &QPushButton::clicked, this, [this] { (void)RunAndShow(); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { OnItemChanged(); });
    adoptByView(view, this);
    OnInitDialog();
}

CUieCmpExecDlg::~CUieCmpExecDlg() = default;

void CUieCmpExecDlg::OnInitDialog() {
    list_->setColumnCount(static_cast<int>(kColumnTitles.size()));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    QStringList titles;
    for (const std::uint32_t id : kColumnTitles) {
        titles << platqt::stringText(id);
    }
    list_->setHeaderLabels(titles);
    for (std::size_t i = 0; i < kColumnWidths.size(); ++i) {
        list_->setColumnWidth(static_cast<int>(i), kColumnWidths[i]);
        list_->headerItem()->setTextAlignment(static_cast<int>(i), Qt::AlignLeft | Qt::AlignVCenter);
    }
    bar_->setRange(0, kProgressFull);
    bar_->setValue(0);
    again_->hide();
    timerId_ = startTimer(kTimerMs);
}

// The bar moves with time, not with the run's progress: 5 of 100 every 70 ms fills it in 20 ticks,
// about 1.4 s, and the next tick stops the timer. Other timers' events go to QDialog.
void CUieCmpExecDlg::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timerId_) {
        QDialog::timerEvent(event);
        return;
    }
    if (bar_->value() >= kProgressFull) {
        killTimer(timerId_);
        timerId_ = 0;
        return;
    }
    bar_->setValue(std::min(bar_->value() + kTimerStep, kProgressFull));
}

bool CUieCmpExecDlg::Start(CPrmDataSet* set, const char* path, int row) {
    m_pSet = set;
    m_strPath = path != nullptr ? path : "";
    m_nRow = row;
    m_strSourceTitle = set != nullptr ? std::string(plat::bufferText(set->szFileName)) : std::string();
    if (m_strSourceTitle.empty()) {
        m_strSourceTitle = platqt::loadString(kIdsCompareUntitled);
    }
    // This test comes last, so a type above 6 replaces both the file name and the untitled text.
    if (m_nInvType > kCompareMaxInvType) {
        m_strSourceTitle = platqt::loadString(kIdsCompareOtherType);
    }
    m_strTarget = m_strPath;
    // Without a path the other side is the drive, named by the model text read from it. If that
    // read fails the target stays empty in the heading and the run still goes ahead.
    if (m_strPath.empty()) {
        std::array<char, SRVPRD_MODEL_TEXT_SIZE> model{};
        if (srvPrd_Para_InverterType(m_nStation, model.data()) == SRVPRD_OK) {
            m_strTarget = plat::bufferText(model);
            if (set != nullptr) {
                plat::copyBounded(set->szCompareModel, m_strTarget);
            }
        }
    }
    heading_->setText(QString::fromStdString(plat::fillPlaceholders(platqt::loadString(kIdsCompareHeading),
                                                                    "%s", {m_strSourceTitle, m_strTarget})));
    return RunAndShow();
}

// After a failed run the rows and m_nDiffCount of the last good one remain, so GetPrintLine still
// matches the list.
bool CUieCmpExecDlg::RunAndShow() {
    if (running_) {
        return false;
    }
    const platqt::WaitCursor wait;
    setWindowTitle(platqt::stringText(kIdsCompareRunning));
    status_->setText(platqt::stringText(kIdsCompareReading));
    setRunning(true);
    const bool ok = Run();
    // This has to come before FillList, because a disabled list cannot take the focus that
    // FillList gives it.
    setRunning(false);
    if (!ok) {
        return false;
    }
    FillList();
    list_->show();
    bar_->hide();
    again_->show();
    status_->setText(QString::fromStdString(
        plat::fillPlaceholders(platqt::loadString(kIdsCompareDone), "%d", {plat::formatInt(m_nDiffCount)})));
    return true;
}

void CUieCmpExecDlg::setRunning(bool running) {
    running_ = running;
    again_->setEnabled(!running);
    list_->setEnabled(!running);
}

bool CUieCmpExecDlg::Run() {
    if (m_pResults == nullptr || m_pSet == nullptr) {
        return false;
    }
    // Cleared first, so a run that fails leaves no entry counted.
    m_nResultCount = 0;
    m_nCodeIndex = 0;
    PrmTransferPresenter progress;
    const CompareOutcome outcome =
        runComparison({m_pSet, m_strPath, m_nRow, m_nInvType}, *m_pResults, progress);
    if (outcome.messageId != 0) {
        ShowMessageText(platqt::loadString(outcome.messageId));
    }
    if (!outcome.ok) {
        return false;
    }
    if (!outcome.fileGap.empty()) {
        ShowMessageText(outcome.fileGap);
    }
    m_nResultCount = outcome.count;
    m_nCodeIndex = outcome.count;
    // Reached only after a successful comparison: a failed run returns before this and does not
    // bring the window up.
    show();
    return true;
}

void CUieCmpExecDlg::FillList() {
    // Clearing the list can change the selection; the flag makes OnItemChanged ignore that. It
    // starts out true, so nothing is looked up before the first fill either.
    m_bBusy = true;
    m_nDiffCount = 0;
    list_->clear();
    if (m_pResults != nullptr) {
        m_nDiffCount = static_cast<std::int16_t>(fillCompareList(*list_, *m_pResults, m_nResultCount));
    }
    m_bBusy = false;
    list_->setFocus();
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    QTreeWidgetItem* focused = selected.isEmpty() ? list_->topLevelItem(0) : selected.front();
    if (focused != nullptr) {
        // Only the current item is set, with no selection and with signals blocked, so filling the
        // list does not touch the information window. An empty list has no item 0 and is left
        // alone.
        const QSignalBlocker block(list_);
        list_->setCurrentItem(focused, 0, QItemSelectionModel::NoUpdate);
    }
}

void CUieCmpExecDlg::OnItemChanged() {
    if (m_bBusy || m_nInvType > kCompareMaxInvType) {
        return;
    }
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    const QTreeWidgetItem* item = selected.isEmpty() ? nullptr : selected.front();
    CPrmInfoDlg* info = CPrmInfoDlg::GetInstance();
    if (item != nullptr && info != nullptr) {
        info->ShowCode(item->data(0, Qt::UserRole).toInt(), m_pSet);
    }
}

// The valid rows run from 0 to m_nDiffCount - 1. With 3 differences, rows 0 to 2 can give a line
// and n = 3 returns 0; so do a null buffer, a width of 0 or less and a line that comes out empty.
int CUieCmpExecDlg::GetPrintLine(int n, char* buffer, int width) const {
    if (buffer == nullptr || width <= 0 || n < 0 || n >= m_nDiffCount) {
        return 0;
    }
    const QTreeWidgetItem* item = list_->topLevelItem(n);
    if (item == nullptr) {
        return 0;
    }
    const std::array<std::string, 3> texts{item->text(0).toStdString(), item->text(1).toStdString(),
                                           item->text(2).toStdString()};
    const std::string line = cmpPrintLine(platqt::loadString(kIdsComparePrintLine), texts, width);
    plat::copyBounded(std::span<char>(buffer, static_cast<std::size_t>(width)), line);
    return line.empty() ? 0 : 1;
}

// Closing also destroys the window, and RunAndShow still uses its members after Run returns, so a
// close request during a run is refused.
void CUieCmpExecDlg::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape arrives here and not through closeEvent, so the check is needed a second time.
void CUieCmpExecDlg::reject() {
    if (!running_) {
        QDialog::reject();
    }
}
