// GetUserDefaultUILanguage from the locale of the environment.
#include <cstdlib>
#include <cstring>
#include <string>

#include "speechapi/speech_api.h"

namespace {

struct Language {
  const char* code;    // language, or language_TERRITORY
  LANGID id;
};

// The language ids of the languages the game may meet; a language alone takes its main form.
constexpr Language kLanguages[] = {
    {"zh_CN", 0x0804}, {"zh_SG", 0x1004}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_MO", 0x1404},
    {"zh", 0x0804},    {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009},
    {"en", 0x0409},    {"de", 0x0407},    {"fr_CA", 0x0C0C}, {"fr", 0x040C},    {"es", 0x0C0A},
    {"it", 0x0410},    {"ja", 0x0411},    {"ko", 0x0412},    {"ru", 0x0419},    {"pt_BR", 0x0416},
    {"pt", 0x0816},    {"nl", 0x0413},    {"pl", 0x0415},    {"sv", 0x041D},    {"tr", 0x041F},
    {"vi", 0x042A},    {"th", 0x041E},    {"ar", 0x0401},    {"he", 0x040D},    {"uk", 0x0422},
};

constexpr LANGID kUsEnglish = 0x0409;

}  // namespace

// Takes the first variable that is set and not empty, cuts off codeset and modifier, then looks
// for the whole code and after that for the language alone. "de_AT.UTF-8" becomes "de_AT", which
// has no entry, and "de" then gives 0x0407. "C" matches nothing and gives U.S. English.
LANGID GetUserDefaultUILanguage() {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  if (!locale) return kUsEnglish;
  // language[_TERRITORY][.codeset][@modifier]
  std::string code(locale, std::strcspn(locale, ".@"));
  // Without '_' find returns npos and substr keeps the whole code.
  std::string language = code.substr(0, code.find('_'));
  // The exact pass must come first: "zh_TW" would else be taken as "zh" and give 0x0804 instead of
  // 0x0404.
  for (const Language& l : kLanguages) {
    if (code == l.code) return l.id;
  }
  for (const Language& l : kLanguages) {
    if (language == l.code) return l.id;
  }
  return kUsEnglish;
}
