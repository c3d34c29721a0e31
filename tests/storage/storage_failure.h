#pragma once
// Runs a storage call and hands back the exception it raised, if any.

#include "storage/cpp_sqlite3_exception.h"

#include <optional>

template <typename Call> std::optional<CppSQLite3Exception> failureOf(Call &&call)
{
    try {
        call();
    } catch (const CppSQLite3Exception &failure) {
        return failure;
    }
    return std::nullopt;
}
