#pragma once
// How a print job ended, and the message of a job the printer (or the output file)
// refused: caption "错误", error icon.

class QWidget;

enum class PrintOutcome {
    Printed,
    DocumentRefused,  // "连接到打印机失败!": the document could not be started
    PageRefused,      // "打印失败!": a page could not be started or the document not finished
};

// Shows the message of a refused job to owner; true when the job was printed.
bool reportPrintOutcome(QWidget *owner, PrintOutcome outcome);
