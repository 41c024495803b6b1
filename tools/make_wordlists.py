#!/usr/bin/env python3
"""Makes the computer's word lists (dico2.TXT .. dico9.TXT) and the database word list (mots.txt)."""
import collections
import functools
import gzip
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

WFRENCH = pathlib.Path("/usr/share/dict/french")
HUNSPELL = pathlib.Path("/usr/share/hunspell/fr_FR")
# Running French text whose word counts rank the lists: the Littré (classic written French,
# about fifteen million words) and dasher's French training text (present-day French). The Littré's
# index also tells which words have an entry of their own.
LITTRE = pathlib.Path("/usr/share/stardict/dic/XMLittre.dict.dz")
PRESENT_DAY = pathlib.Path("/usr/share/dasher/training_french_FR.txt")
CORPORA = (LITTRE, PRESENT_DAY)
LITTRE_INDEX = LITTRE.with_name("XMLittre.idx")
# Tesseract's French model holds the words it expects to read: the commonest of a large sample of
# present-day web text, where everyday words the two corpora miss (yaourt, pyjama) are found.
TESSDATA = pathlib.Path("/usr/share/tesseract-ocr/5/tessdata/fra.traineddata")
PROGRAMS = ("combine_tessdata", "dawg2wordlist", "espeak-ng")
LENGTHS = range(2, 10)
MAX_LINES = 10_000  # leaves room for the player's words under the game's 11,100 cap
RARE = set("KWXYZQJ")
VOWELS = set("AEIOUY")
# Parts of speech that make no ordinary word: names, titles, symbols, numerals, affixes.
NOT_WORDS = {"po:npr", "po:prn", "po:patr", "po:loc.patr", "po:titr", "po:sign", "po:ponc",
             "po:div", "po:nbro", "po:pfx", "po:sfx"}
MISSPELLING = "po:err"  # elisions written without their apostrophe: jusqu, qu, quelqu
LOCUTION = "po:loc."  # a piece of a fixed expression: in vitro, de facto, en catimini
SYMBOL_FLAGS = {"||", "U."}  # symbols and unit symbols keep their case: m, kg, mAh
UNIT_FLAGS = {"Um", "Ui"}  # names of units, which take the SI prefixes: newton, kilonewton
NEED_AFFIX, FORBIDDEN = "()", "{}"
# Bare, uninflected entries the full-form list lacks, this short, are abbreviations (janv, étym).
ABBREVIATION_MAX = 4
LIGATURES = str.maketrans({"œ": "oe", "Œ": "OE", "æ": "ae", "Æ": "AE"})
TOKEN = re.compile(r"[^\W\d_]+")
# In the Littré: authors and references of quotations, and each entry's pronunciation line.
NOT_PROSE = re.compile(r'<span foreground="#(?:B22222|556B2F)">.*?</span>|<i><small>.*?</small></i>',
                       re.S)
TAG = re.compile(r"<[^>]*>")
# The Littré's references to its quotations, where it abbreviates (Suppl., Bibliogr., janv.).
REFERENCE = re.compile(r'<span foreground="#556B2F">(.*?)</span>', re.S)
WORD_AND_STOP = re.compile(r"([^\W\d_]+)(\.?)")
HOMOGRAPH = re.compile(r"(\.\d+)+$")  # ENVI.2, the second entry of that spelling


def normalise(word):
    """Unaccented capitals, or None when anything but letters remains."""
    plain = unicodedata.normalize("NFD", word.translate(LIGATURES))
    plain = "".join(c for c in plain if not unicodedata.combining(c)).upper()
    if len(plain) in LENGTHS and plain.isascii() and plain.isalpha() and VOWELS & set(plain):
        return plain
    return None


def flags_of(text):
    """The dictionary's flags are two characters each."""
    return [text[i:i + 2] for i in range(0, len(text), 2)]


def read_affixes():
    """Prefix and suffix rules by flag: (strip, add, continuation flags, condition)."""
    rules = {"PFX": collections.defaultdict(list), "SFX": collections.defaultdict(list)}
    for line in HUNSPELL.with_suffix(".aff").read_text("utf-8").splitlines():
        field = line.split()
        if len(field) < 5 or field[0] not in rules:
            continue
        add, _, more = field[3].partition("/")
        pattern = field[4] + "$" if field[0] == "SFX" else "^" + field[4]
        rules[field[0]][field[1]].append(("" if field[2] == "0" else field[2],
                                          "" if add == "0" else add, flags_of(more),
                                          re.compile(pattern)))
    return rules["PFX"], rules["SFX"]


def suffixed(stem, flags, suffixes, bare):
    """The stem, when it may stand alone, and every suffixed form."""
    forms = {stem} if bare else set()
    for flag in flags:
        for strip, add, _, condition in suffixes.get(flag, ()):
            if condition.search(stem) and stem.endswith(strip):
                forms.add(stem[:len(stem) - len(strip)] + add)
    return forms


def entry_forms(stem, flags, prefixes, suffixes):
    """Every spelling an entry gives, elisions (l', d', qu'...) left aside."""
    forms = suffixed(stem, flags, suffixes, NEED_AFFIX not in flags)
    for flag in flags:
        for strip, add, more, condition in prefixes.get(flag, ()):
            if "'" not in add and condition.search(stem) and stem.startswith(strip):
                forms |= suffixed(add + stem[len(strip):], flags + more, suffixes, NEED_AFFIX not in more)
    return forms


def is_ordinary(stem, flags, tags):
    """False for letters, names, titles, symbols, units written as symbols and misspellings."""
    if len(stem) < 2 or any(c.isupper() for c in stem) or SYMBOL_FLAGS & set(flags):
        return False
    parts = {t for t in tags.split() if t.startswith("po:")}
    return MISSPELLING not in parts and bool(parts - NOT_WORDS)


def is_locution_piece(tags):
    return all(t.startswith(LOCUTION) for t in tags.split() if t.startswith("po:"))


# One entry of the dictionary as a word sees it: the entry's own word (people for peoples), whether
# it has other forms, whether it is only a piece of a locution, whether it names a unit.
Sense = collections.namedtuple("Sense", "lemma inflects piece unit")


def read_hunspell():
    """Each word with an ordinary sense, mapped to those senses."""
    prefixes, suffixes = read_affixes()
    senses = collections.defaultdict(list)
    for line in HUNSPELL.with_suffix(".dic").read_text("utf-8").splitlines()[1:]:
        entry, _, tags = line.partition(" ")
        stem, _, text = entry.partition("/")
        flags = flags_of(text)
        if FORBIDDEN in flags or not is_ordinary(stem, flags, tags):
            continue
        forms = entry_forms(stem, flags, prefixes, suffixes)
        sense = Sense(normalise(stem), len(forms) > 1, is_locution_piece(tags), bool(UNIT_FLAGS & set(flags)))
        for word in filter(None, map(normalise, forms)):
            senses[word].append(sense)
    return senses


def all_senses(senses, test):
    """The words whose every sense passes the test."""
    return {w for w, each in senses.items() if all(map(test, each))}


def read_wfrench():
    return {w for w in map(normalise, WFRENCH.read_text("utf-8").split()) if w}


def select_words(senses, wfrench):
    """A word needs an ordinary sense; short bare words only the spelling dictionary has are abbreviations."""
    bare = all_senses(senses, lambda s: not s.inflects)
    return {w for w in senses if w not in bare or w in wfrench or len(w) > ABBREVIATION_MAX}


@functools.cache
def corpus_text(path):
    raw = path.read_bytes()
    return (gzip.decompress(raw) if path.suffix == ".dz" else raw).decode("utf-8")


@functools.cache
def prose(path):
    return TAG.sub(" ", NOT_PROSE.sub(" ", corpus_text(path)))


def prose_tokens(path):
    """The words of running text as written; capitals alone are headwords and abbreviations (VOLT. for Voltaire)."""
    return [t for t in TOKEN.findall(prose(path)) if len(t) == 1 or not t.isupper()]


def read_corpus(path):
    return [t.lower() for t in prose_tokens(path)]


def frequencies(words):
    """Occurrences per million running words, summed over the corpora."""
    total = collections.Counter()
    for path in CORPORA:
        counts = collections.Counter(read_corpus(path))
        found = collections.Counter()
        for token, n in counts.items():
            found[normalise(token)] += n
        size = sum(counts.values())
        for w in words:
            total[w] += found[w] * 1e6 / size
    return total


def read_common_words():
    """Tesseract's French words, lower-case forms only (capitals are names)."""
    with tempfile.TemporaryDirectory() as folder:
        parts = f"{folder}/fra."
        subprocess.run(["combine_tessdata", "-u", str(TESSDATA), parts], check=True, capture_output=True)
        subprocess.run(["dawg2wordlist", parts + "lstm-unicharset", parts + "lstm-word-dawg", parts + "words"],
                       check=True, capture_output=True)
        listed = pathlib.Path(parts + "words").read_text("utf-8").split()
    return {w for w in map(normalise, (w for w in listed if w[:1].islower())) if w}


def littre_entries():
    """Words the Littré gives an entry of their own, headed by the word alone: the entry filed as
    IN EXTREMIS and EXTREMIS (IN) is a locution's, while TAPINOIS, OISE and ENVI.2 are words'."""
    index, headings, start = LITTRE_INDEX.read_bytes(), collections.defaultdict(list), 0
    while start < len(index):  # each heading, NUL, then the entry's offset and size
        end = index.index(b"\0", start)
        headings[index[end + 1:end + 9]].append(index[start:end].decode("utf-8"))
        start = end + 9
    words = set()
    for names in headings.values():
        heads = [HOMOGRAPH.sub("", name).partition(",")[0].strip() for name in names]
        if all(head.isalpha() for head in heads):
            words.update(filter(None, map(normalise, heads)))
    return words


def littre_abbreviations():
    """Words the Littré's references abbreviate (Suppl., Bibliogr.) and its prose never writes whole."""
    references = TAG.sub(" ", " ".join(REFERENCE.findall(corpus_text(LITTRE))))
    stopped = {w for w, stop in WORD_AND_STOP.findall(references) if stop}
    whole = {w for w, stop in WORD_AND_STOP.findall(prose(LITTRE)) if not stop}
    return set(map(normalise, stopped)) - set(map(normalise, whole))


def capitalised_only(path):
    """Words running text writes only with a capital, as pieces of names (Wall Street, British Airways)."""
    capital, small = set(), set()
    for token in prose_tokens(path):
        (capital if token[0].isupper() else small).add(normalise(token))
    return capital - small - {None}


def read_as_english(words):
    """Those espeak-ng's French voice reads in English: its French dictionary marks them English."""
    def english(word):
        spoken = subprocess.run(["espeak-ng", "-q", "-v", "fr", "-x", word.lower()], check=True,
                                capture_output=True, text=True).stdout
        return "(en)" in spoken
    return set(filter(english, sorted(words)))


def not_alone(senses, wfrench):
    """Words the computer leaves out, though the player may play them: what French dictionaries give
    only inside a locution (in vitro, ad libitum; en catimini too), only as an abbreviation (suppl.),
    or only as English in English names (Wall Street, British Airways; a unit, newton, is French)."""
    littre = littre_entries()
    pieces = all_senses(senses, lambda s: s.piece) - littre
    abbreviations = (all_senses(senses, lambda s: not s.inflects) & littre_abbreviations()) - wfrench
    units = {w for w, each in senses.items() if any(s.unit for s in each)}
    unknown = set(senses) - wfrench - littre - units
    english = read_as_english(unknown & capitalised_only(PRESENT_DAY))
    return pieces | abbreviations | all_senses(senses, lambda s: s.lemma in english)


def family_sizes(words):
    """How many words start with each prefix: a word many others grow from is a common one."""
    counts = collections.Counter()
    for w in words:
        for i in range(2, len(w) + 1):
            counts[w[:i]] += 1
    return counts


def order_key(word, common, frequency, wfrench, family):
    """Present-day common words first, each part by corpus frequency; among words the corpora
    show as often (or never), those in both sources, with fewer rare letters, that start more words."""
    rare = sum(c in RARE for c in word)
    return (word not in common, -frequency[word], word not in wfrench, rare, -family[word], word)


def write_lines(path, words, end):
    path.write_bytes("".join(w + end for w in words).encode("ascii"))


def main(out):
    missing = [str(p) for p in (WFRENCH, HUNSPELL.with_suffix(".dic"), *CORPORA, LITTRE_INDEX, TESSDATA)
               if not p.exists()] + [p for p in PROGRAMS if not shutil.which(p)]
    if missing:
        sys.exit(f"missing {', '.join(missing)}: run PAROLIX_TOOLS=1 scripts/install-deps.sh")
    wfrench = read_wfrench()
    senses = read_hunspell()
    words = select_words(senses, wfrench)
    computer = words - not_alone(senses, wfrench)
    common, frequency, family = read_common_words(), frequencies(words), family_sizes(words)
    for length in LENGTHS:
        same = sorted((w for w in computer if len(w) == length),
                      key=lambda w: order_key(w, common, frequency, wfrench, family))
        write_lines(out / f"dico{length}.TXT", same[:MAX_LINES], "\r\n")
    write_lines(out / "mots.txt", sorted(words), "\n")
    print(f"{len(words)} words in mots.txt, {len(words - computer)} of them left to the player", file=sys.stderr)


if __name__ == "__main__":
    here = pathlib.Path(__file__).resolve().parent
    main(pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent / "resources" / "data")
