// The hand-over of the pronunciation text: a request that waits keeps its text.
#include "game/controls/speech_request.h"

#include <gtest/gtest.h>

#include <vector>

#include "controls_engine.h"

namespace {

TEST(SpeechRequestTest, AWaitingRequestKeepsItsTextUntilTaken) {
  HWND dialog = MakeTestWindow(100, 100);
  ASSERT_NE(dialog, nullptr);
  wchar_t buffer[kSpeechBufferChars] = {};
  wchar_t heard[40] = {};

  EXPECT_TRUE(PostSpeechRequest(dialog, buffer, L"ma1"));
  EXPECT_FALSE(PostSpeechRequest(dialog, buffer, L"ma3"));  // the dialog has not read yet
  EXPECT_STREQ(buffer, L"ma1");
  std::vector<WPARAM> posted;
  EXPECT_EQ(TakeSpeakMessages(dialog, &posted), 1);

  EXPECT_FALSE(TakeSpeechText(posted[0] + 2, heard, 40));  // not the buffer of the request
  EXPECT_STREQ(heard, L"");
  EXPECT_TRUE(TakeSpeechText(posted[0], heard, 40));
  EXPECT_STREQ(heard, L"ma1");
  EXPECT_FALSE(TakeSpeechText(posted[0], heard, 40));  // taken already

  EXPECT_TRUE(PostSpeechRequest(dialog, buffer, L"ma3"));
  EXPECT_EQ(TakeSpeakMessages(dialog, &posted), 1);
  wchar_t tiny[3] = {};
  EXPECT_TRUE(TakeSpeechText(posted[1], tiny, 3));  // cut to fit, terminated
  EXPECT_STREQ(tiny, L"ma");

  // A request whose buffer goes away reads nothing when its message arrives.
  EXPECT_TRUE(PostSpeechRequest(dialog, buffer, L"ma4"));
  CancelSpeechRequest(buffer);
  EXPECT_FALSE(TakeSpeechText(reinterpret_cast<WPARAM>(buffer), heard, 40));
  EXPECT_EQ(TakeSpeakMessages(dialog), 1);

  // Without a target, a buffer or a text nothing is asked; a post that fails frees the buffer.
  EXPECT_FALSE(PostSpeechRequest(nullptr, buffer, L"x"));
  EXPECT_FALSE(PostSpeechRequest(dialog, nullptr, L"x"));
  EXPECT_FALSE(PostSpeechRequest(dialog, buffer, nullptr));
  DestroyWindow(dialog);
  EXPECT_FALSE(PostSpeechRequest(dialog, buffer, L"gone"));
  HWND other = MakeTestWindow(10, 10);
  EXPECT_TRUE(PostSpeechRequest(other, buffer, L"again"));
  EXPECT_EQ(TakeSpeakMessages(other, &posted), 1);
  EXPECT_TRUE(TakeSpeechText(posted.back(), heard, 40));
  EXPECT_STREQ(heard, L"again");
  DestroyWindow(other);
}

TEST(SpeechRequestTest, LongTextsAreCutToTheBuffer) {
  HWND dialog = MakeTestWindow(10, 10);
  std::vector<wchar_t> longText(400, L'x');
  longText.back() = 0;
  wchar_t buffer[kSpeechBufferChars + 1];
  buffer[kSpeechBufferChars] = L'#';  // guard past the buffer's end
  EXPECT_TRUE(PostSpeechRequest(dialog, buffer, longText.data()));
  EXPECT_EQ(buffer[kSpeechBufferChars - 1], 0);
  EXPECT_EQ(buffer[kSpeechBufferChars], L'#');
  CancelSpeechRequest(buffer);
  TakeSpeakMessages(dialog);
  DestroyWindow(dialog);
}

}  // namespace
