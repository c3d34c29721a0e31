#pragma once
// The batch check's look into the export history: an entry whose key went out in an export
// of the last days (duplicatePaymentDays) is marked as a payment possibly made twice.

class BatchListModel;
struct BatchCheckResult;
struct BatchKind;

// Adds "可能重复付款：YYYY-MM-DD 已导出（文件名）" to each such entry, in row order with the
// entry's other reasons; a history that cannot be read is said in result.historyFailure.
void markRepeatedPayments(BatchCheckResult &result, const BatchKind &kind, const BatchListModel &list);
