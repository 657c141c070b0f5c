// Every text the program composes for a person: the error boxes' words, what the window
// announces, and the terminal's usage and messages. The errors carry data; these turn it into
// words, for the box and for standard error alike.
#pragma once

#include <QString>
#include <exception>

#include "widgets/application.h"

// What the box of an error says: for a list that cannot be read or is empty, the message, then
// what it means in Bulgarian, the file and the folder it was looked up in, and what to do.
TErrorText ErrorWords(std::exception_ptr Error);

// What the window announces after Generate has added Count sentences, more than one, and after
// Clear.
QString AddedSentencesWords(int Count);
QString ClearedWords();

// The terminal speaks the language the locale asks for: Bulgarian, else English.
enum class TLanguage { English, Bulgarian };

// The language of messages from the environment, as the C library's messages go: LC_ALL, then
// LC_MESSAGES, then LANG; a locale other than C or POSIX gives LANGUAGE's first choice the say.
TLanguage LocaleLanguage();

// The terminal's texts, each ending in a line end: --help's usage, --version's line, and the
// one line of each refusal and failure.
QString UsageWords(TLanguage Language);
QString VersionWords();
QString UnknownOptionWords(TLanguage Language, const QString& Option);
QString MissingCountWords(TLanguage Language, const QString& Option);
QString BadCountWords(TLanguage Language, const QString& Count);
QString MissingSeedWords(TLanguage Language);
QString BadSeedWords(TLanguage Language, const QString& Seed);
QString SeedWithoutPrintWords(TLanguage Language);
QString WriteErrorWords(TLanguage Language, int SystemError);
QString NoDisplayWords(TLanguage Language);

// An error's box text as standard error gets it: the message, then the details, a line each.
QString ErrorWordsForTerminal(std::exception_ptr Error);

// The most sentences one --print writes.
inline constexpr int PrintCountLimit = 1'000'000;
