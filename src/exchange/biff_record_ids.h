/*
 * Each id is the 16-bit value in the first two bytes of a record's four-byte header, followed by
 * the data length. The underlying type is uint16_t, so a value goes straight into that header
 * field.
 */
#pragma once
// Record numbers of the workbook stream, shared by the writer and the reader.

#include <cstdint>

enum BiffRecordId : uint16_t {
    BOF = 0x0809,
    END_OF_FILE = 0x000A,
    FILEPASS = 0x002F,
    CODEPAGE = 0x0042,
    WINDOW1 = 0x003D,
    DATEMODE = 0x0022,
    FONT = 0x0031,
    FORMAT = 0x041E,
    XF = 0x00E0,
    STYLE = 0x0293,
    BOUNDSHEET = 0x0085,
    SST = 0x00FC,
    CONTINUE = 0x003C,
    EXTSST = 0x00FF,
    COLINFO = 0x007D,
    DIMENSIONS = 0x0200,
    NUMBER = 0x0203,
    RK = 0x027E,
    MULRK = 0x00BD,
    LABEL = 0x0204,
    RSTRING = 0x00D6,
    LABELSST = 0x00FD,
    BOOLERR = 0x0205,
    FORMULA = 0x0006,
    STRING = 0x0207,
    BLANK = 0x0201,
    MULBLANK = 0x00BE,
    WINDOW2 = 0x023E,
};
