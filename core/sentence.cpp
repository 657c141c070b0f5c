// Builds one sentence: subject phrase, predicate, object, full stop, with a capital first letter.
#include "core/sentence.h"

#include <string_view>

#include "runtime/random.h"

namespace {

// Windows-1251 bytes of the article endings and of the letters that decide a noun's gender.
constexpr std::string_view FeminineEnding = "\xE0\xF2\xE0";       // ата
constexpr std::string_view NeuterEnding = "\xEE\xF2\xEE";         // ото
constexpr std::string_view ShortMasculineEnding = "\xE8\xFF";     // ия
constexpr std::string_view FullMasculineEnding = "\xE8\xFF\xF2";  // ият
constexpr char FeminineLetter = '\xE0';                           // а
constexpr char NeuterLetter = '\xE5';                             // е
constexpr char FleetingVowelMarker = '.';
constexpr int ComplementChance = 5;  // one object in five is a ready-made complement

std::string_view ArticleEnding(TGender Gender, TArticle Article) {
  switch (Gender) {
    case gdFeminine:
      return FeminineEnding;
    case gdNeuter:
      return NeuterEnding;
    case gdMasculine:
      break;
  }
  return Article == arFull ? FullMasculineEnding : ShortMasculineEnding;
}

TPhrase JoinPhrase(TPhrase Adjective, const TPhrase& Noun) {
  Adjective.Append(" ");
  Adjective.Append(Noun.View());
  return Adjective;
}

// The capital of a Windows-1251 lower-case letter, or the byte itself for anything else. Only
// a-z and а-я lie 32 above their capitals; the code page scatters its other letters (ѓ 83 over
// Ѓ 81, ј BC over Ј A3), so no arithmetic finds their capitals and each pair is listed.
constexpr unsigned char UpperCase(unsigned char Letter) {
  if ((Letter >= 'a' && Letter <= 'z') || Letter >= 0xE0) return Letter - 32;  // a-z, а-я
  switch (Letter) {
    case 0x83:
      return 0x81;  // ѓ
    case 0x90:
      return 0x80;  // ђ
    case 0x9A:
      return 0x8A;  // љ
    case 0x9C:
      return 0x8C;  // њ
    case 0x9D:
      return 0x8D;  // ќ
    case 0x9E:
      return 0x8E;  // ћ
    case 0x9F:
      return 0x8F;  // џ
    case 0xA2:
      return 0xA1;  // ў
    case 0xB3:
      return 0xB2;  // і
    case 0xB4:
      return 0xA5;  // ґ
    case 0xB8:
      return 0xA8;  // ё
    case 0xBA:
      return 0xAA;  // є
    case 0xBC:
      return 0xA3;  // ј
    case 0xBE:
      return 0xBD;  // ѕ
    case 0xBF:
      return 0xAF;  // ї
    default:
      return Letter;
  }
}

}  // namespace

TGender GenderOf(const TPhrase& Noun) {
  switch (Noun.Back()) {  // an empty noun has no gender letter and counts as masculine
    case FeminineLetter:
      return gdFeminine;
    case NeuterLetter:
      return gdNeuter;
    default:
      return gdMasculine;
  }
}

TPhrase InflectAdjective(TGender Gender, TArticle Article) {
  TPhrase Adjective = PickEntry(AdjectiveList);
  // добър. marks the ъ that drops out before an ending: добрата, not добърата.
  if (Adjective.Back() == FleetingVowelMarker) {
    Adjective.Delete(Adjective.Size() - 1);
    if (Adjective.Size() >= 2) Adjective.Delete(Adjective.Size() - 2);
  }
  Adjective.Append(ArticleEnding(Gender, Article));
  return Adjective;
}

TPhrase MakeSubjectPhrase() {
  const TPhrase Noun = PickEntry(NounList);
  return JoinPhrase(InflectAdjective(GenderOf(Noun), arFull), Noun);
}

TPhrase MakeObjectPhrase() {
  if (Random(ComplementChance) == 1) return PickEntry(ComplementList);
  const TPhrase Noun = PickEntry(NounList);
  return JoinPhrase(InflectAdjective(GenderOf(Noun), arShort), Noun);
}

std::string MakeSentence() {
  // Separate statements keep the draws in their fixed order: subject, predicate, object.
  const TPhrase Subject = MakeSubjectPhrase();
  const TPhrase Predicate = PickEntry(PredicateList);
  const TPhrase Object = MakeObjectPhrase();
  std::string Sentence;
  Sentence.reserve(3 * TPhrase::Capacity + 3);
  Sentence.append(Subject.View()).append(" ");
  Sentence.append(Predicate.View()).append(" ");
  Sentence.append(Object.View()).append(".");
  CapitalizeFirst(Sentence);
  return Sentence;
}

// Only a lower-case letter changes: shifting any other first byte would turn a capital, a digit
// or a space into a different character altogether.
void CapitalizeFirst(std::string& Text) {
  if (Text.empty()) return;
  Text[0] = static_cast<char>(UpperCase(static_cast<unsigned char>(Text[0])));
}
