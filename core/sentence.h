// The sentence grammar: an adjective that takes the definite article of its noun's gender.
#pragma once

#include <cstdint>
#include <string>

#include "core/word_list.h"

enum TGender : std::uint8_t { gdMasculine = 0, gdFeminine = 1, gdNeuter = 2 };

// The masculine article has a short form for the object and a full one for the subject.
enum TArticle : std::uint8_t { arShort = 1, arFull = 2 };

TGender GenderOf(const TPhrase& Noun);
TPhrase InflectAdjective(TGender Gender, TArticle Article);
TPhrase MakeSubjectPhrase();
TPhrase MakeObjectPhrase();
std::string MakeSentence();
void CapitalizeFirst(std::string& Text);
