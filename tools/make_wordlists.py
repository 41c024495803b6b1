#!/usr/bin/env python3
"""Makes the computer's word lists (dico2.TXT .. dico9.TXT) and the database word list (mots.txt)."""
import collections
import pathlib
import sys
import unicodedata

WFRENCH = pathlib.Path("/usr/share/dict/french")
HUNSPELL = pathlib.Path("/usr/share/hunspell/fr_FR.dic")
LENGTHS = range(2, 10)
MAX_LINES = 10_000  # leaves room for the player's words under the game's 11,100 cap
RARE = set("KWXYZQJ")
VOWELS = set("AEIOUY")
# Hunspell entries that are not ordinary words: names, abbreviations, symbols, affixes, numbers.
SKIPPED_TAGS = ("po:npr", "po:prn", "po:patr", "po:titr", "po:sfx", "po:pfx", "po:err",
                "po:sign", "po:nb", "po:nbro", "po:loc")
SKIPPED_FLAGS = ("||", "U.")  # units and abbreviations carry these affix flags
LIGATURES = str.maketrans({"œ": "oe", "Œ": "OE", "æ": "ae", "Æ": "AE"})


def normalise(word):
    """Unaccented capitals, or None when anything but letters remains."""
    plain = unicodedata.normalize("NFD", word.translate(LIGATURES))
    plain = "".join(c for c in plain if not unicodedata.combining(c)).upper()
    if len(plain) in LENGTHS and plain.isascii() and plain.isalpha() and VOWELS & set(plain):
        return plain
    return None


def read_wfrench():
    return {w for w in map(normalise, WFRENCH.read_text("utf-8").split()) if w}


def read_hunspell():
    """(ordinary stems, stems that are only names, abbreviations or units)."""
    kept, skipped = set(), set()
    for line in HUNSPELL.read_text("utf-8").splitlines()[1:]:
        entry, _, tags = line.partition(" ")
        stem, _, flags = entry.partition("/")
        word = normalise(stem)
        if not word:
            continue
        odd = (stem[:1].isupper() or any(f in flags for f in SKIPPED_FLAGS)
               or any(t in tags for t in SKIPPED_TAGS))
        (skipped if odd else kept).add(word)
    return kept, skipped - kept


def family_sizes(words):
    """How many words start with each prefix: a word many others grow from is a common one."""
    counts = collections.Counter()
    for w in words:
        for i in range(2, len(w) + 1):
            counts[w[:i]] += 1
    return counts


def order_key(word, stems, wfrench, family):
    tier = 0 if word in stems and word in wfrench else 1 if word in stems else 2
    rare = sum(c in RARE for c in word)
    return (tier, rare, -family[word], word)


def write_lines(path, words, end):
    path.write_bytes("".join(w + end for w in words).encode("ascii"))


def main(out):
    wfrench = read_wfrench()
    stems, skipped = read_hunspell()
    words = (wfrench - skipped) | stems
    family = family_sizes(wfrench | stems)
    for length in LENGTHS:
        same = [w for w in words if len(w) == length]
        same.sort(key=lambda w: order_key(w, stems, wfrench, family))
        write_lines(out / f"dico{length}.TXT", same[:MAX_LINES], "\r\n")
    write_lines(out / "mots.txt", sorted(words), "\n")
    print(f"{len(words)} words in mots.txt", file=sys.stderr)


if __name__ == "__main__":
    here = pathlib.Path(__file__).resolve().parent
    main(pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent / "resources" / "data")
