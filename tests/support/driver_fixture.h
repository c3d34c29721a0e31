#pragma once
// A fresh data folder and page driver for each test function of a test class: started
// in its init(), stopped in its cleanup().

#include "support/test_environment.h"

#include <memory>

template <class Driver> class DriverFixture {
public:
    void start()
    {
        m_data = std::make_unique<TempDataDir>();
        m_driver = std::make_unique<Driver>();
    }
    void stop()
    {
        m_driver.reset();
        m_data.reset();
    }
    Driver &driver() { return *m_driver; }
    const TempDataDir &data() const { return *m_data; }

private:
    std::unique_ptr<TempDataDir> m_data;
    std::unique_ptr<Driver> m_driver;
};
