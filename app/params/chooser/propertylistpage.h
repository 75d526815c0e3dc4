// The property page, the last page of a parameter window: the set's file name, series, voltage class,
// capacity, date and time and file comment. CUiePropertyListPage lays the page out and routes its
// notifications; CPrmPropertyListPage fills it from the document of its view and applies a change of
// voltage class, capacity or comment to the document's set at once (the document is then modified).
// User-interface thread only.
#pragma once

#include "ui/sheets/scalablepage.h"

#include <memory>
#include <string>

class CPrmDataSet;
class CPrmEditDoc;
class CPrmEditView;
class QComboBox;
class QLabel;
class QPlainTextEdit;

class CUiePropertyListPage : public CUieScalablePage {
    Q_OBJECT

public:
    // What the comment edit takes from the user.
    static constexpr int kCommentEditChars = 500;

    CUiePropertyListPage();
    CUiePropertyListPage(const CUiePropertyListPage&) = delete;
    CUiePropertyListPage& operator=(const CUiePropertyListPage&) = delete;
    ~CUiePropertyListPage() override;

    // 0 when filled, -3 when the capacity table gives no voltage-class or capacity list.
    virtual int FillPage();
    virtual void OnCommentChange();
    virtual void ChangeInitialSet();
    virtual void OnVoltageClassChange();
    virtual void OnCapacityChange();
    virtual void SetFromTemplate();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    // save: the comment edit into m_strComment; else m_strComment into the edit.
    void DoDataExchange(bool save);

    std::string m_strComment;
    bool m_bReady = false;

protected:
    void OnScale() override;

    QLabel* fileName_ = nullptr;
    QLabel* series_ = nullptr;
    QComboBox* voltage_ = nullptr;
    QComboBox* capacity_ = nullptr;
    QLabel* dateTime_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;

private:
    void onCommentEdited();
    int commentLimit_ = kCommentEditChars;
};

class CPrmPropertyListPage : public CUiePropertyListPage {
    Q_OBJECT

public:
    explicit CPrmPropertyListPage(CPrmEditView& view);
    ~CPrmPropertyListPage() override;

    int FillPage() override;
    void OnCommentChange() override;
    void OnVoltageClassChange() override;
    void OnCapacityChange() override;

    // Makes initial-value set n (0..5) the set in use: its values everywhere, u96's initial-set bits, the
    // capacity from u98 and the class's limits; the page keeps the positions of the result.
    void ApplyInitialSet(CPrmDataSet& set, int n);
    // Rebuilds the document's set on the table or template file path, carrying the set's values, file
    // name and custom lists over; then fills the page again. Kestrom's result; on a failure the set
    // stays as it was.
    int ApplyTemplateFile(const std::string& path);

    CPrmDataSet* m_pDataSet = nullptr;
    std::unique_ptr<CPrmDataSet> m_pTemplateSet;
    int m_nInitSet = 0;
    int m_nVoltPos = 0;
    int m_nCapaPos = 0;

private:
    [[nodiscard]] CPrmEditDoc* document() const;
    // The capacity list of the voltage class position; -3 when the capacity table gives none.
    int fillCapacityList();
    void markModified() const;
    void carryOver(const CPrmDataSet& from, CPrmDataSet& to) const;

    CPrmEditView* view_;
};
