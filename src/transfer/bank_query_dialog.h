#pragma once
// The bank lookup dialog (CBankQueryDlg): lists the head offices (transfer mode "实时") or the branches
// (any other mode) whose name contains the key, each name beside its number, and hands
// the chosen pair back on "确定". "更新银行目录…" and "恢复原目录" replace the directory and
// list again from the new one.

#include "platform/dialog_ex.h"

#include <QString>

class CppSQLite3DB;
struct DirectoryMatches;

class CBankQueryDlg : public CDialogEx {
    Q_OBJECT
public:
    enum {
        IDC_HEADOFFICE_NAMES = 1076,
        IDC_HEADOFFICE_NOS = 1077,
        IDC_BRANCH_NAMES = 1078,
        IDC_BRANCH_NOS = 1079,
        IDC_UPDATE_DIRECTORY = 1080,
        IDC_RESTORE_DIRECTORY = 1081,
    };

    // The directory stays the caller's (an update opens it again on the new file); mode is
    // the transfer page's transfer mode.
    CBankQueryDlg(CppSQLite3DB *directory, const QString &key, int mode, QWidget *parent = nullptr);
    ~CBankQueryDlg() override;

    bool onInitDialog() override;

    // The selected texts of 1076 to 1079 when the dialog closed with "确定"; empty where
    // a list had no selection (the two lists of the other lookup always).
    const QString &headOfficeName() const { return m_headOfficeName; }
    const QString &headOfficeNO() const { return m_headOfficeNO; }
    const QString &branchName() const { return m_branchName; }
    const QString &branchNO() const { return m_branchNO; }
    // True once 更新银行目录… or 恢复原目录 replaced the directory, whatever button closed the dialog.
    bool directoryChanged() const { return m_directoryChanged; }

protected:
    void doDataExchange(bool save) override;

private:
    void afterDirectoryChange();
    void fill();
    void fillBanks();
    void fillBranches();
    void fillLists(int namesId, int numbersId, const DirectoryMatches &matches);
    void mirrorSelection(int from, int to);
    void onOK();

    int m_mode;
    QString m_key;
    CppSQLite3DB *m_directory;
    bool m_directoryChanged = false;
    QString m_headOfficeName;
    QString m_headOfficeNO;
    QString m_branchName;
    QString m_branchNO;
};
