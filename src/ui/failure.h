#pragma once
// Failures the program did not raise with a sentence of its own (no memory,
// a file system refusing, a library's exception) as sentences for the
// person. The exception's own text goes to the log, never to a box.
#include <QString>
#include <exception>
#include <system_error>

namespace ui {

// The sentence for an operating system's error code (errno values and
// std::errc), primary causes first.
QString systemErrorSentence(const std::error_code &code);
// The sentence for an exception; a db::Error keeps its own sentence. Logs
// the exception's text.
QString exceptionSentence(const std::exception &e);
// Shows the error box for the exception being handled; call only inside a
// catch block.
void showCurrentFailure();

} // namespace ui
