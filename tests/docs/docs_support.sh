# Sourced by the documentation tests: the README given as the first argument, a scratch folder,
# and a fail that counts failures, so that one run reports every step that is wrong.
readme=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# readme_heading README lists|developers: the heading of that section in the README's language.
readme_heading() {
  case $(basename "$1"):$2 in
    README.md:lists) echo '## Writing word lists' ;;
    README.md:developers) echo '## For developers' ;;
    README.bg.md:lists) echo '## Как се пишат списъците с думи' ;;
    README.bg.md:developers) echo '## За разработчиците' ;;
    *) echo "FAIL: no $2 heading known for $1" >&2; return 1 ;;
  esac
}

# list_blocks README DIR: each sh block of the README's list-writing section (up to the next
# top-level heading) into a file of its own, DIR/block1 onwards, in their order.
list_blocks() {
  local heading
  heading=$(readme_heading "$1" lists) || return 1
  mkdir -p "$2"
  awk -v dir="$2" -v heading="$heading" '
    /^## / { in_section = ($0 == heading) }
    in_section && /^```sh$/ { in_block = 1; block = ""; next }
    in_block && /^```$/ { in_block = 0; printf "%s", block > (dir "/block" ++count); next }
    in_block { block = block $0 "\n" }
  ' "$1"
}
