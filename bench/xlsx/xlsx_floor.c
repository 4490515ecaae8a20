/* The floor of the .xlsx benchmark (bench/engine/peers_xlsx): Debian's
 * libxlsxwriter in its constant-memory mode writing cells that are already
 * decoded, every one a string in the text format "@" in the font the
 * converter gives its cells, with the first row frozen and an autofilter
 * over the cells, as the converter shapes them.
 *
 *   xlsx_floor CELLS OUTPUT
 *
 * CELLS: UTF-8, one row a line (LF), its cells separated by TABs. It is read
 * into memory first; what is timed is the writing, from the new workbook to
 * the closed file, printed as "write_seconds=S cells=N".
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xlsxwriter.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static char* readAll(const char* path, size_t* size) {
  FILE* f = fopen(path, "rb");
  if (!f) return NULL;
  size_t capacity = 1 << 20, used = 0;
  char* data = malloc(capacity + 1);
  for (;;) {
    if (used == capacity) data = realloc(data, (capacity *= 2) + 1);
    size_t n = fread(data + used, 1, capacity - used, f);
    if (n == 0) break;
    used += n;
  }
  fclose(f);
  data[used] = '\n';
  *size = used;
  return data;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: xlsx_floor CELLS OUTPUT\n");
    return 2;
  }
  size_t size = 0;
  char* data = readAll(argv[1], &size);
  if (!data) {
    perror(argv[1]);
    return 1;
  }
  /* The cells as NUL-terminated strings, row by row. */
  size_t count = 0, rows = 0;
  for (size_t i = 0; i < size; ++i) count += data[i] == '\t' || data[i] == '\n';
  char** cells = malloc((count + 1) * sizeof *cells);
  uint32_t* rowOf = malloc((count + 1) * sizeof *rowOf);
  uint16_t* colOf = malloc((count + 1) * sizeof *colOf);
  size_t n = 0, start = 0;
  uint16_t col = 0, lastCol = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != '\t' && data[i] != '\n') continue;
    const int endOfRow = data[i] == '\n';
    data[i] = '\0';
    cells[n] = data + start;
    rowOf[n] = (uint32_t)rows;
    colOf[n] = col;
    if (col > lastCol) lastCol = col;
    ++n;
    start = i + 1;
    if (endOfRow) {
      ++rows;
      col = 0;
    } else {
      ++col;
    }
  }

  const double t0 = now();
  lxw_workbook_options options = {.constant_memory = LXW_TRUE, .tmpdir = NULL, .use_zip64 = LXW_FALSE};
  lxw_workbook* book = workbook_new_opt(argv[2], &options);
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
  lxw_format* text = workbook_add_format(book);
  format_set_num_format_index(text, 49);
  format_set_font_name(text, "ＭＳ Ｐゴシック");
  format_set_font_size(text, 11);
  format_set_font_family(text, 3);
  worksheet_freeze_panes(sheet, 1, 0);
  if (rows) worksheet_autofilter(sheet, 0, 0, (lxw_row_t)(rows - 1), lastCol);
  for (size_t i = 0; i < n; ++i) {
    lxw_error e = worksheet_write_string(sheet, rowOf[i], colOf[i], cells[i], text);
    if (e != LXW_NO_ERROR) {
      fprintf(stderr, "xlsx_floor: cell %zu: %s\n", i, lxw_strerror(e));
      return 1;
    }
  }
  lxw_error closed = workbook_close(book);
  const double t1 = now();
  if (closed != LXW_NO_ERROR) {
    fprintf(stderr, "xlsx_floor: %s\n", lxw_strerror(closed));
    return 1;
  }
  printf("write_seconds=%.3f cells=%zu\n", t1 - t0, n);
  free(cells);
  free(rowOf);
  free(colOf);
  free(data);
  return 0;
}
