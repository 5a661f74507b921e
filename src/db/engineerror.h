#pragma once
// The engine's result codes as sentences for the person. Every failure the
// engine reports is raised through here; the engine's own text goes to the
// log, never to a box.
#include "value.h"
#include <QString>

struct sqlite3;

namespace db {

// The sentence for a result code, primary or extended.
QString engineSentence(int resultCode);

// The error of the last failure on the handle (nullptr: no memory for one):
// its sentence, marked damaged for a damaged file. A trigger's refusal keeps
// the text the trigger gives. The engine's text and context are logged.
// A page that fails the codec's check is answered with a plain error: a
// plain error while the file's quick check does not pass is damage too.
Error engineError(sqlite3 *h, const QString &context = QString());

// What a read of a damaged page tells the person.
QString damagedFileMessage();

} // namespace db
