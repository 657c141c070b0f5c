// Which lists are UTF-8, and the Windows-1251 entries a UTF-8 list gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/word_list.h"
#include "runtime/text_file.h"
#include "support/test_support.h"

namespace {

// Cases place bytes relative to the reader's chunk size so that lines, characters and line ends
// fall across the seam between two reads.
constexpr std::size_t Chunk = TTextFile::ChunkSize;
// The UTF-8 byte-order mark. The cases expect it skipped only as the file's first bytes and read
// as one "?" anywhere else.
const std::string Mark = "\xEF\xBB\xBF";

// Count copies of Text, back to back. Repeat("я", 50) is 50 characters but 100 bytes.
std::string Repeat(std::string_view Text, std::size_t Count) {
  std::string Bytes;
  for (std::size_t Index = 0; Index < Count; ++Index) Bytes += Text;
  return Bytes;
}

// A CR LF comment line of ASCII that ends right before byte End of the file, after Start bytes.
std::string CommentTo(std::size_t End, std::size_t Start = 0) {
  // The line is exactly End - Start bytes: a semicolon, End - Start - 3 letters c, then CR LF, so
  // End - Start must be at least 3. CommentTo(10) is ";ccccccc\r\n", and Start is 3 after the
  // mark's three bytes.
  return ";" + std::string(End - Start - 3, 'c') + "\r\n";
}

// LF comment lines of ASCII up to byte End, so that a Windows-1251 reading would take them
// for one single line: more than a chunk of them, where their reading has moved on.
std::string LineFeedCommentsTo(std::size_t End) {
  // Whole ";c\n" lines are added while they fit, then bare LFs fill up to End. End 10 gives three
  // such lines and one "\n".
  std::string Bytes;
  while (Bytes.size() + 3 <= End) Bytes += ";c\n";
  return Bytes + std::string(End - Bytes.size(), '\n');
}

// Names run from w<From> up to, but not including, w<To>. Numbered(0, 3) is w0, w1, w2.
std::vector<std::string> Numbered(int From, int To) {
  std::vector<std::string> Lines;
  for (int Index = From; Index < To; ++Index) Lines.push_back("w" + std::to_string(Index));
  return Lines;
}

std::string JoinLf(const std::vector<std::string>& Lines) {
  std::string Bytes;
  for (const std::string& Line : Lines) Bytes += Line + "\n";
  return Bytes;
}

// Lines is taken by value, so the caller's vector stays as it was. Line comes before the More
// lines.
std::vector<std::string> Plus(std::vector<std::string> Lines, const std::string& Line,
                              const std::vector<std::string>& More = {}) {
  Lines.push_back(Line);
  Lines.insert(Lines.end(), More.begin(), More.end());
  return Lines;
}

struct TCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Entries;  // in UTF-8, as the Windows-1251 bytes read
};

// Makes gtest print a case by its name rather than its bytes.
void PrintTo(const TCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::vector<TCase> Cases() {
  // An entry holds at most 50 characters, so any longer line of я is expected cut to this.
  const std::string Ya50 = Repeat("я", 50);
  // Each row's bytes are written as they are and must be read as UTF-8. The full_list rows expect
  // reading to stop at 1000 entries. The window rows expect a decision on the first 256 bytes: 128
  // я fill it, and a bad byte past it, or a character cut by its end, still leaves the list UTF-8.
  return {
      // The byte-order mark.
      {"mark_then_crlf", Mark + "нов\r\nстар\r\n", {"нов", "стар"}},
      {"mark_makes_an_ascii_list_utf8", Mark + "a\nb", {"a", "b"}},
      {"mark_before_semicolon_opens_a_comment", Mark + ";коментар\nнов\n", {"нов"}},
      {"mark_before_empty_line", Mark + "\nнов", {"нов"}},
      {"mark_past_the_start_is_a_character", "нов\n" + Mark + "стар", {"нов", "?стар"}},
      {"mark_after_an_ascii_line_is_a_character", "ab\r\n" + Mark + "н\r\n", {"ab", "?н"}},
      {"mark_alone", Mark, {}},
      // Each line end; empty lines are skipped.
      {"lf_lines", "нов\nстар\n", {"нов", "стар"}},
      {"cr_lines", "нов\rстар\r", {"нов", "стар"}},
      {"crlf_lines", "нов\r\nстар", {"нов", "стар"}},
      {"cr_cr_lf", "нов\r\r\nстар", {"нов", "стар"}},
      {"lf_cr", "нов\n\rстар", {"нов", "стар"}},
      {"empty_lines", "\n\nнов\n\n\r\n", {"нов"}},
      {"semicolon_comments", ";коментар\nнов\n;още\r\nстар", {"нов", "стар"}},
      {"other_marks_are_entries", "#нов\n//стар\n", {"#нов", "//стар"}},
      // Characters.
      {"i_grave_as_i", "ѝ Ѝ", {"и И"}},
      {"characters_of_the_upper_half", "€ „“ № ђ", {"€ „“ № ђ"}},
      {"characters_windows_1251_lacks", "нов ā\u0098\uFFFD\U0001F600", {"нов ????"}},
      {"combining_mark_not_composed", "и\u0300", {"и?"}},
      // Bad bytes past the window that the decision looks at, each maximal bad part one "?".
      {"bad_byte",
       "нов\nст\xFF"
       "ар",
       {"нов", "ст?ар"}},
      {"lone_continuation_bytes",
       "нов\n\x80\xBF"
       "a",
       {"нов", "??a"}},
      {"overlong", "нов\n\xC0\xAF\xE0\x80\xAF", {"нов", "?????"}},
      {"surrogate", "нов\n\xED\xA0\x80", {"нов", "???"}},
      {"past_u10ffff", "нов\n\xF4\x90\x80\x80", {"нов", "????"}},
      {"cut_four_bytes",
       "нов\n\xF0\x9F\x98"
       "a",
       {"нов", "?a"}},
      {"cut_by_the_line_end", "нов\na\xE2\x82\nb", {"нов", "a?", "b"}},
      {"cut_by_the_file_end", "нов\na\xD0", {"нов", "a?"}},
      // The cut at 50 counts characters.
      {"cut_at_50_characters", Repeat("я", 60) + "\nб", {Ya50, "б"}},
      {"cut_at_50_with_a_bad_part",
       Repeat("я", 49) + "\n" + Repeat("я", 49) + "\xFF\xFF",
       {Repeat("я", 49), Repeat("я", 49) + "?"}},
      // 0x1A.
      {"eof_mark",
       "нов\nстар\x1A"
       "дума\n",
       {"нов", "стар"}},
      // Where the decision's bytes lie.
      {"ascii_lf_lines_then_a_letter", "a\nb\n;c\nнов", {"a", "b", "нов"}},
      {"lf_comments_past_a_chunk_then_a_letter",
       LineFeedCommentsTo(Chunk + 100) + "нов\nб",
       {"нов", "б"}},
      {"entry_then_lf_comments_then_a_letter",
       "x\n;c\r\n" + LineFeedCommentsTo(2 * Chunk) + "нов",
       {"x", "нов"}},
      {"lf_comments_hiding_an_entry_then_a_letter",
       LineFeedCommentsTo(Chunk / 2) + "x\n" + LineFeedCommentsTo(2 * Chunk) + "нов",
       {"x", "нов"}},
      {"crlf_entries_then_lf_comments_then_a_letter",
       "a\r\nb\r\n" + LineFeedCommentsTo(2 * Chunk) + "нов",
       {"a", "b", "нов"}},
      {"full_list_of_lf_lines_then_a_letter", JoinLf(Numbered(0, 1005)) + "нов", Numbered(0, 1000)},
      {"full_list_behind_a_lone_lf_then_a_letter",
       "a\nb\r\n" + JoinCrLf(Numbered(0, 1000)) + CommentTo(Chunk) + CommentTo(Chunk) + "нов",
       Plus(Plus({}, "a"), "b", Numbered(0, 998))},
      // Across a read's seam.
      {"window_across_a_seam", CommentTo(Chunk - 1) + "яб\nв\nг", {"яб", "в", "г"}},
      {"character_across_a_seam", Mark + CommentTo(Chunk - 1, 3) + "яб\r\n", {"яб"}},
      {"crlf_across_a_seam", Mark + CommentTo(Chunk - 3, 3) + "я\r\nб", {"я", "б"}},
      {"lf_comments_across_a_seam", Mark + CommentTo(Chunk - 2, 3) + ";\n;\nя", {"я"}},
      // The window's size.
      {"window_of_256_good_bytes", Repeat("я", 128) + "\xFF", {Ya50}},
      {"character_cut_by_the_window_size",
       "я" + std::string(253, 'a') + "\xD0\x41",
       {"я" + std::string(49, 'a')}},
  };
}

// These rows hold Windows-1251 text whose bytes could pass, in part, for UTF-8 or a mark, and each
// must still be read as Windows-1251. A lone LF then stays inside its line, and the 50-character
// cut counts single bytes, so "Р°" plus 48 letters a is a full entry.
std::vector<TCase> Windows1251Cases() {
  return {
      {"capital_then_no_break_space", "В\u00A0на", {"В\u00A0на"}},
      {"capital_then_quote_mark", "Д“ на", {"Д“ на"}},
      {"capital_then_quote_mark_then_word", "Д“да", {"Д“да"}},
      {"lf_stays_in_the_line", "нов\nстар\n", {"нов\nстар\n"}},
      {"ascii_lf_list", "a\nb\n", {"a\nb\n"}},
      {"letters_past_a_chunk_of_ascii", CommentTo(Chunk + 100) + "a\nнов\r\n", {"a\nнов"}},
      {"bad_byte_across_a_seam", CommentTo(Chunk - 1) + "РA\r\n", {"РA"}},
      {"character_cut_by_the_eof_mark", "aР\x1A°", {"aР"}},
      {"other_marks_are_entries", "#нов\r\n//стар\r\n", {"#нов", "//стар"}},
      // The UTF-16 marks, either way round, but no zero byte after them.
      {"opens_as_the_utf16_mark", "яю\r\nб\r\n", {"яю", "б"}},
      {"opens_as_the_big_endian_utf16_mark", "юя\r\nб\r\n", {"юя", "б"}},
      // "Р°" is "а" in UTF-8.
      {"bad_byte_at_256", "Р°" + std::string(252, 'a') + "РA", {"Р°" + std::string(48, 'a')}},
      {"bad_byte_at_255", Repeat("Р°", 127) + "я", {Repeat("Р°", 25)}},
  };
}

// The TCase comment has entries read as Windows-1251 bytes. Each is turned into UTF-8 so it
// compares with the cases' literals.
std::vector<std::string> Utf8Entries(const TWordList& List) {
  std::vector<std::string> Entries;
  for (const std::string& Entry : EntriesOf(List)) Entries.push_back(Utf8(Entry));
  return Entries;
}

class utf8_list : public testing::TestWithParam<TCase> {};

TEST_P(utf8_list, reads_as_its_text) {
  TScratchFolder Folder;
  WriteFile("list.txt", GetParam().Bytes);
  TWordList List;
  LoadWordList("list.txt", List);
  EXPECT_EQ(Utf8Entries(List), GetParam().Entries);
  // Even the LF-only rows must not raise the sign of LF line ends, since a UTF-8 reading ends
  // lines at those LFs.
  EXPECT_FALSE(List.LineFeedsAlone);
}

// Rows are named by Name, so each name must be unique within the suite and made only of letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(utf8_list, utf8_list, testing::ValuesIn(Cases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class utf8_list_windows1251 : public testing::TestWithParam<TCase> {};

TEST_P(utf8_list_windows1251, is_not_taken_for_utf8) {
  TScratchFolder Folder;
  // The UTF-8 literal is converted to Windows-1251 before it is written. The expected entries stay
  // in UTF-8 and are compared after Utf8Entries converts back.
  WriteFile("list.txt", Cp1251(GetParam().Bytes));
  TWordList List;
  LoadWordList("list.txt", List);
  EXPECT_EQ(Utf8Entries(List), GetParam().Entries);
}

// The prefix repeats the one above, which gtest allows because the fixture differs, so the two
// suites' names stay apart.
INSTANTIATE_TEST_SUITE_P(utf8_list, utf8_list_windows1251, testing::ValuesIn(Windows1251Cases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
