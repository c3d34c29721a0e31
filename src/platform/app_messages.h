#pragma once
// Application messages: posted to a page or the main window, handled after the
// posting handler returns, in posting order, by the target's defWindowProc.

#include <QtGlobal>

class CDialogEx;

constexpr int WM_USER = 1024;
constexpr int UM_SHOW_PAYMENT_ROSTER = WM_USER + 101;  // 1125
constexpr int UM_SHOW_PROXY_ROSTER = WM_USER + 102;    // 1126
constexpr int UM_ROSTER_NEW_PAYEE = WM_USER + 301;     // 1325
constexpr int UM_ROSTER_EDIT_PAYEE = WM_USER + 302;    // 1326
constexpr int UM_ROSTER_ADD_TRANSFER = WM_USER + 303;  // 1327
constexpr int UM_ROSTER_ADD_PAYROLL = WM_USER + 403;   // 1427

void postMessage(CDialogEx *target, int message, quintptr wParam = 0, qintptr lParam = 0);

// The application's main window, the target of every page's request.
void setMainWindow(CDialogEx *window);
CDialogEx *mainWindow();
