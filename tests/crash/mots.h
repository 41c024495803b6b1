// The numbered words the crash driver appends, so the tests know which word each record or line must hold.
#pragma once

#include <string>

namespace crash {

inline constexpr int LongueurMot = 9;

// Word number n: nine capitals, the digits of n in base 26; distinct for every n below 26^9.
inline std::string MotNumero(long n) {
    std::string mot(LongueurMot, 'A');
    for (char& lettre : mot) {
        lettre = static_cast<char>('A' + n % 26);
        n /= 26;
    }
    return mot;
}

}  // namespace crash
