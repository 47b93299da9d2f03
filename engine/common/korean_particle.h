#pragma once
// Korean particles written after a name. The form depends on the final
// consonant (받침) of the name's last syllable; after a character that is not
// a Hangul syllable both forms are written, as "을(를)" and "(으)로".

#include <string>
#include <string_view>

namespace moasem {

enum class Particle {
  EulReul,  // 을/를
  IGa,      // 이/가
  GwaWa,    // 과/와
  EuroRo,   // 으로/로 ("로" also after a final ㄹ)
};

// The particle alone, e.g. particleFor("홍길동", Particle::IGa) == "이".
std::string particleFor(std::string_view name, Particle particle);

// The name followed directly by its particle ("홍길동이").
std::string withParticle(std::string_view name, Particle particle);

}  // namespace moasem
