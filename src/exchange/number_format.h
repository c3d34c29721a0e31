#pragma once
// Tells date and time number formats from the others, so that readers can report
// a date cell as a kind of its own rather than as the number it is stored as.

#include <QString>

// Built-in format numbers that show a date or a time (the Chinese locale's 27-36 and 50-58 included).
bool isDateTimeFormatId(int builtinId);

// A format code shows a date or time when it holds a date or time letter (y m d h s) outside
// quoted text, escaped characters and bracketed sections; elapsed-time brackets ([h], [mm], [ss]) count.
bool isDateTimeFormatCode(const QString &code);
