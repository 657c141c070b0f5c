// Article agreement, the fleeting vowel, the cuts at 50, the order of the draws, the capital.
#include "core/sentence.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// One noun and one adjective, so every draw gives them; the script's zeros keep the object an
// adjective-and-noun phrase.
void UseOnly(const std::string& Noun, const std::string& Adjective) {
  // Entries are stored as Windows-1251 bytes, as the loader keeps a list, and the tests turn the
  // results back with Utf8 to compare them.
  SetList(NounList, {Cp1251(Noun)});
  SetList(AdjectiveList, {Cp1251(Adjective)});
}

// Noun and Adjective are single entries in UTF-8. Subject and Object are the phrases expected from
// them, and they differ only for a masculine noun, which takes the full article ият as subject and
// the short ия as object.
struct TPhraseCase {
  const char* Name;
  std::string Noun;
  std::string Adjective;
  std::string Subject;
  std::string Object;
};

class sentence_phrase : public testing::TestWithParam<TPhraseCase> {};

// As the cases pin it, gender comes from the noun's last letter: a lower-case а makes it feminine,
// е neuter, and anything else masculine, including о, я, a capital А and an empty noun.
TEST_P(sentence_phrase, agrees_with_its_noun) {
  UseOnly(GetParam().Noun, GetParam().Adjective);
  TScriptedDraws Draws({});
  EXPECT_EQ(Utf8(MakeSubjectPhrase().View()), GetParam().Subject);
  EXPECT_EQ(Utf8(MakeObjectPhrase().View()), GetParam().Object);
}

// Long45 leaves room for exactly the three-letter ending, the space and one letter of the noun: 45
// + 3 + 1 + 1 = 50, so the cut falls after к.
const std::string Long45(45, 'q');
// Long50 fills all 50 characters by itself, so the ending, the space and the noun are all cut
// away.
const std::string Long50(50, 'q');

// A full stop at the end of an adjective marks a fleeting vowel. The stop goes, and when two or
// more letters precede it the second-to-last letter goes too: добър. becomes добр before ата, аб.
// becomes б, and м. stays м. A stop anywhere else is kept as a letter.
INSTANTIATE_TEST_SUITE_P(
    sentence, sentence_phrase,
    testing::Values(
        TPhraseCase{"feminine", "книга", "нов", "новата книга", "новата книга"},
        TPhraseCase{"masculine", "град", "нов", "новият град", "новия град"},
        TPhraseCase{"neuter", "море", "нов", "новото море", "новото море"},
        TPhraseCase{"noun_in_o_is_masculine", "село", "нов", "новият село", "новия село"},
        TPhraseCase{"noun_in_ya_is_masculine", "стая", "нов", "новият стая", "новия стая"},
        TPhraseCase{"capital_a_is_not_feminine", "КНИГА", "нов", "новият КНИГА", "новия КНИГА"},
        TPhraseCase{"fleeting_vowel_feminine", "книга", "добър.", "добрата книга", "добрата книга"},
        TPhraseCase{"fleeting_vowel_neuter", "море", "добър.", "доброто море", "доброто море"},
        TPhraseCase{"fleeting_vowel_masculine", "град", "добър.", "добрият град", "добрия град"},
        TPhraseCase{"marker_alone", "град", ".", "ият град", "ия град"},
        TPhraseCase{"one_letter_and_marker", "книга", "м.", "мата книга", "мата книга"},
        TPhraseCase{"two_letters_and_marker", "книга", "аб.", "бата книга", "бата книга"},
        TPhraseCase{"marker_only_counts_last", "град", "д.р", "д.рият град", "д.рия град"},
        TPhraseCase{"empty_noun_is_masculine", "", "нов", "новият ", "новия "},
        TPhraseCase{"empty_adjective_takes_its_ending", "книга", "", "ата книга", "ата книга"},
        TPhraseCase{"phrase_cut_at_50", "книга", Long45, Long45 + "ата к", Long45 + "ата к"},
        TPhraseCase{"adjective_of_50_loses_its_ending", "град", Long50, Long50, Long50}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Answers are what the scripted source returns, draw by draw. Ranges records the bound of each
// draw as the sentence code asked for it, so a change in the order or the number of draws fails
// even when the sentence comes out the same.
struct TDrawCase {
  const char* Name;
  std::vector<std::int32_t> Answers;
  std::vector<std::int32_t> Ranges;
  std::string Sentence;
};

class sentence_draws : public testing::TestWithParam<TDrawCase> {};

// Nouns, adjectives, predicates and complements have 3, 4, 5 and 6 entries, so the bound of
// each draw shows which list it was for.
TEST_P(sentence_draws, come_in_their_fixed_order) {
  SetList(NounList, {Cp1251("град"), Cp1251("книга"), Cp1251("море")});
  SetList(AdjectiveList, {Cp1251("нов"), Cp1251("добър."), Cp1251("красив"), Cp1251("стар")});
  SetList(PredicateList,
          {Cp1251("вижда"), Cp1251("чете"), Cp1251("има"), Cp1251("пише"), Cp1251("носи")});
  SetList(ComplementList,
          {Cp1251("a"), Cp1251("b"), Cp1251("c"), Cp1251("d"), Cp1251("e"), Cp1251("в гората")});
  // The fourth draw also has the bound 5, but it chooses the sentence's end. An answer of 1 takes
  // a complement, one draw of bound 6; the other answers tested take an object phrase, a noun draw
  // and then an adjective draw.
  TScriptedDraws Draws(GetParam().Answers);
  EXPECT_EQ(Utf8(MakeSentence()), GetParam().Sentence);
  EXPECT_EQ(Draws.Ranges, GetParam().Ranges);
}

// For object_phrase, 1 picks книга, 1 добър., 3 пише, 0 an object, 0 град and 2 красив, giving
// Добрата книга пише красивия град.
INSTANTIATE_TEST_SUITE_P(sentence, sentence_draws,
                         testing::Values(TDrawCase{"object_phrase",
                                                   {1, 1, 3, 0, 0, 2},
                                                   {3, 4, 5, 5, 3, 4},
                                                   "Добрата книга пише красивия град."},
                                         TDrawCase{"object_for_each_draw_but_one",
                                                   {2, 0, 0, 4, 2, 3},
                                                   {3, 4, 5, 5, 3, 4},
                                                   "Новото море вижда старото море."},
                                         TDrawCase{"complement_when_the_draw_gives_one",
                                                   {0, 3, 1, 1, 5},
                                                   {3, 4, 5, 5, 6},
                                                   "Старият град чете в гората."}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The subject phrase is capped at 50 characters, so a 50-letter adjective is all it keeps, with
// its first letter made capital. The predicate and the complement stay whole: 50 + 1 + 50 + 1 + 50
// + 1 = 153.
TEST(sentence, longest_sentence_keeps_all_153_characters) {
  SetList(NounList, {std::string(50, 'n')});
  SetList(AdjectiveList, {std::string(50, 'a')});
  SetList(PredicateList, {std::string(50, 'p')});
  SetList(ComplementList, {std::string(50, 'c')});
  // The fourth answer, 1, ends the sentence with the complement.
  TScriptedDraws Draws({0, 0, 0, 1, 0});
  const std::string Sentence = MakeSentence();
  // Built by appending: g++ 12 at -O3 sees a false overlap in a chain of string additions.
  std::string Expected = std::string(1, 'A').append(49, 'a').append(" ");
  Expected.append(50, 'p').append(" ").append(50, 'c').append(".");
  EXPECT_EQ(Sentence, Expected);
  EXPECT_EQ(Sentence.size(), 153u);
}

// Parts are joined with one space each and never trimmed. The predicate's own leading space makes
// two spaces, and the empty complement leaves a space before the full stop.
TEST(sentence, nothing_between_the_parts_is_collapsed) {
  UseOnly("град", "нов");
  SetList(PredicateList, {Cp1251(" вижда")});
  SetList(ComplementList, {""});
  TScriptedDraws Draws({0, 0, 0, 1, 0});
  EXPECT_EQ(Utf8(MakeSentence()), "Новият град  вижда .");
}

// Text and Capitalized are in UTF-8. The test turns Text into Windows-1251, since CapitalizeFirst
// changes those bytes in place.
struct TCapitalCase {
  const char* Name;
  std::string Text;
  std::string Capitalized;
};

class sentence_capital : public testing::TestWithParam<TCapitalCase> {};

TEST_P(sentence_capital, changes_only_a_lower_case_first_letter) {
  std::string Text = Cp1251(GetParam().Text);
  CapitalizeFirst(Text);
  EXPECT_EQ(Utf8(Text), GetParam().Capitalized);
}

// Only the first byte is looked at: a capital, a digit, a space or a full stop stays, a later
// lower-case letter stays lower, and an empty text stays empty.
INSTANTIATE_TEST_SUITE_P(sentence, sentence_capital,
                         testing::Values(TCapitalCase{"cyrillic_a", "ата.", "Ата."},
                                         TCapitalCase{"cyrillic_ya", "ябълка", "Ябълка"},
                                         TCapitalCase{"cyrillic_yo", "ёж", "Ёж"},
                                         TCapitalCase{"latin", "zx", "Zx"},
                                         TCapitalCase{"only_the_first", "аа", "Аа"},
                                         TCapitalCase{"capital_stays", "Ата", "Ата"},
                                         TCapitalCase{"digit_stays", "5 ата", "5 ата"},
                                         TCapitalCase{"space_stays", " ата", " ата"},
                                         TCapitalCase{"full_stop_stays", ".", "."},
                                         TCapitalCase{"empty", "", ""}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Every byte of the code page against the C library's own case mapping.
TEST(sentence, capital_follows_the_code_page_for_every_byte) {
#ifdef _WIN32
  GTEST_SKIP() << "the C library of Windows (msvcrt) has no UTF-8 locale to map case by";
#endif
  // towupper maps by the LC_CTYPE locale, and under C.UTF-8 it knows Cyrillic, so the round trip
  // through a wide character gives each byte's capital.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int Byte = 1; Byte < 256; ++Byte) {
    std::string Text(1, static_cast<char>(Byte));
    std::string Expected = Text;
    // The expected capital is found outside the code page: the byte to UTF-8, then to one wide
    // character, upper-cased by the C library, back to UTF-8 and back to Windows-1251.
    try {
      std::wstring Wide;
      const std::string Utf8Text = Utf8(Text);
      std::mbstate_t State{};
      wchar_t Character = 0;
      std::mbrtowc(&Character, Utf8Text.data(), Utf8Text.size(), &State);
      const wchar_t Upper = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(Character)));
      // Eight bytes hold any one character that wcrtomb writes in UTF-8, which takes four at most.
      char Encoded[8];
      State = {};
      const std::size_t Length = std::wcrtomb(Encoded, Upper, &State);
      Expected = Cp1251(std::string_view(Encoded, Length));
    } catch (const std::runtime_error&) {
      // Bytes the code page leaves undefined, or capitals it has no room for, stay as they are.
    }
    CapitalizeFirst(Text);
    EXPECT_EQ(Text, Expected) << "byte " << Byte;
  }
  // Setting the C locale back keeps later tests in the same process from running under C.UTF-8.
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
