/*
 * Chooses the form of a Korean particle by the sound a name ends in and can append it to the name.
 * The name's UTF-8 text is decoded, its last character sorted into one of four endings, and the
 * particle's own rule then applied to that ending. No state is kept, so calls are independent.
 */
#include "engine/common/korean_particle.h"

#include <vector>

#include "engine/common/code_points.h"

namespace moasem {
namespace {

enum class Ending { Vowel, Rieul, OtherConsonant, NotHangul };

constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kLastSyllable = 0xD7A3;
constexpr int kFinalRieul = 8;  // index of ㄹ among the 28 final-consonant slots

Ending endingOf(std::string_view name) {
  std::vector<char32_t> cps = decodeCodePoints(name);
  while (!cps.empty() && isWhiteSpaceCodePoint(cps.back())) cps.pop_back();
  // An empty or all-blank name counts as not Hangul, so both forms are written.
  if (cps.empty()) return Ending::NotHangul;
  char32_t last = cps.back();
  if (last < kFirstSyllable || last > kLastSyllable) return Ending::NotHangul;
  // Hangul syllables stand in blocks of 28, one per final consonant, so the remainder is that
  // slot: 한 (0xD55C) gives 10588 % 28 = 4.
  int finalConsonant = static_cast<int>((last - kFirstSyllable) % 28);
  if (finalConsonant == 0) return Ending::Vowel;
  if (finalConsonant == kFinalRieul) return Ending::Rieul;
  return Ending::OtherConsonant;
}

}  // namespace

std::string particleFor(std::string_view name, Particle particle) {
  Ending e = endingOf(name);
  bool consonant = e == Ending::Rieul || e == Ending::OtherConsonant;
  switch (particle) {
    case Particle::EulReul:
      if (e == Ending::NotHangul) return "을(를)";
      return consonant ? "을" : "를";
    case Particle::IGa:
      if (e == Ending::NotHangul) return "이(가)";
      return consonant ? "이" : "가";
    case Particle::GwaWa:
      if (e == Ending::NotHangul) return "과(와)";
      return consonant ? "과" : "와";
    case Particle::EuroRo:
      if (e == Ending::NotHangul) return "(으)로";
      // Tests the ending itself, not `consonant`: a final ㄹ takes "로", as in 서울로.
      return e == Ending::OtherConsonant ? "으로" : "로";
  }
  return {};
}

std::string withParticle(std::string_view name, Particle particle) {
  std::string out(name);
  out += particleFor(name, particle);
  return out;
}

}  // namespace moasem
