#pragma once
// A write transaction on an open handle: begun at construction (taking the write
// lock at once, so two processes serialise here), rolled back at destruction
// unless commit() succeeded. The destructor never raises.

class CppSQLite3DB;

class CppSQLite3Transaction {
public:
    explicit CppSQLite3Transaction(CppSQLite3DB &db);
    CppSQLite3Transaction(const CppSQLite3Transaction &) = delete;
    CppSQLite3Transaction &operator=(const CppSQLite3Transaction &) = delete;
    ~CppSQLite3Transaction();

    void commit();

private:
    CppSQLite3DB &m_db;
    bool m_open = true;
};
