#pragma once
// The customer window: enters, edits and shows one customer. Its openers
// prepare it (PrepareNewCustomer, LoadCustomerIntoForm) and show it modally;
// 保存 inserts or updates the row and announces the change.
#include "ui/form.h"
#include "ui/recordbinding.h"

class QLineEdit;
namespace Ui { class TkhxxForm; }

// Values of TkhxxForm::OpenMode.
enum CustomerFormOpener {
    cfoCustomerManager = 1,  // customer management: its list follows the save
    cfoOther = 2,            // the toolbar's 新增客户, or a view
};

// The forms of LoadCustomerIntoForm.
enum class CustomerForm { Edit, View };

class TkhxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhxxForm(QWidget *parent = nullptr);
    ~TkhxxForm() override;

    bool AddMode = false;  // True: the save inserts; False: it updates
    int OpenMode = 0;      // CustomerFormOpener

    void FormCreate();

    // Preparation by the main window's launcher 新增客户 (add mode, opened
    // as cfoOther), after its rights check and before the modal show; false
    // stops the launch (the day's numbers are used up).
    bool PrepareForLaunch();

    // A new customer: prepares the window and shows it modally. False,
    // showing nothing, when the day's numbers are used up.
    bool PrepareNewCustomer(int openMode);
    // An existing customer by number, editable (cfoCustomerManager) or as a
    // view (no 保存, no 保密信息 tab, the secret boxes left empty), shown
    // modally. False, showing nothing, when the customer is not stored.
    bool LoadCustomerIntoForm(const QString &number, CustomerForm form);
    // The view of a matched customer: the current row of ADODS_tmpfypp.
    // Nothing when that list is closed or empty or the customer is gone.
    bool ViewMatchedCustomer();

    void BitBtn1Click();       // 保存
    void BitBtn2Click();       // 取消
    void SpeedButton1Click();  // agent picker (also Edit2's double click and empty click)
    void SpeedButton2Click();  // basic facilities (also Edit11's)
    void SpeedButton3Click();  // facilities (also Edit12's)
    void CheckBox1Click();     // 求租房屋
    void CheckBox2Click();     // 求购房屋

private:
    bool prepareNew(int openMode);
    bool load(const QString &number, CustomerForm form);
    void fillLookupLists();
    void setRentBoxes(bool on);
    void setBuyBoxes(bool on);

    Ui::TkhxxForm *ui;
    ui::RecordBinding m_binding;
};

extern ui::Instance<TkhxxForm> khxxForm;
