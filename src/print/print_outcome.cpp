/*
 * Turns a print outcome into true when the job was printed; otherwise it shows the matching error
 * message and returns false.
 */
#include "print/print_outcome.h"

#include "platform/prompts.h"

bool reportPrintOutcome(QWidget *owner, PrintOutcome outcome)
{
    if (outcome == PrintOutcome::Printed)
        return true;
    const QString text =
        outcome == PrintOutcome::DocumentRefused ? QStringLiteral("连接到打印机失败!") : QStringLiteral("打印失败!");
    messageBox(owner, text, QStringLiteral("错误"), MessageButtons::Ok, MessageIcon::Error);
    return false;
}
