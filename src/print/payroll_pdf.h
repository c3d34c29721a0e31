#pragma once
// The whole payroll report as a PDF file.

#include "print/print_job.h"

#include <QString>

// Writes every page of the job's report to path on A4 paper, atomically: a file that
// could not be written completely leaves any existing file as it was. False on failure.
bool writePayrollReportPdf(const QString &path, const PrintJob &job);
