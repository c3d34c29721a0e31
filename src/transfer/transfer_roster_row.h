#pragma once
// A transfer entry as a row of the transfer-account roster (VELM_PAYMENT) and back.

#include "check/transfer_record.h"

#include <QStringList>

// The roster row of the entry: bank type as "本行" or "他行", the mode as "实时", "普通"
// or "加急" for "他行" and empty for "本行"; the four bank texts as the entry holds them.
QStringList transferRosterCells(const TransferEntry &entry);

// Loads a roster row into the entry: texts as stored; the bank type and the mode only
// when their cells hold exactly one of their words, else they stay as they were.
void loadTransferRosterCells(const QStringList &cells, TransferEntry &entry);
