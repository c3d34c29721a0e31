#pragma once
// A fresh data folder, recorded prompts and the main window opened on them as the program
// opens it: started in a test's init(), stopped in its cleanup(). The window can be closed
// and opened again on the same data folder, as a second run of the program.

#include "app/main_window.h"
#include "platform/app_messages.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"

#include <QtTest>

#include <memory>

class WindowFixture {
public:
    void start()
    {
        m_data = std::make_unique<TempDataDir>();
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_installed = std::make_unique<PromptsInstaller>(*m_prompts);
    }
    void stop()
    {
        close();
        m_installed.reset();
        m_prompts.reset();
        m_data.reset();
    }

    // Opens the window and shows the page; false when it never appeared.
    bool open(CVelmoraDlg::Page page = CVelmoraDlg::Page::None)
    {
        m_window = std::make_unique<CVelmoraDlg>();
        setMainWindow(m_window.get());
        m_window->create();
        m_window->show();
        m_window->showPage(page);
        return QTest::qWaitForWindowExposed(m_window.get());
    }
    void close() { m_window.reset(); }

    CVelmoraDlg &window() { return *m_window; }
    ScriptedPrompts &prompts() { return *m_prompts; }
    const TempDataDir &data() const { return *m_data; }

private:
    std::unique_ptr<TempDataDir> m_data;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<PromptsInstaller> m_installed;
    std::unique_ptr<CVelmoraDlg> m_window;
};
