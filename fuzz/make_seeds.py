#!/usr/bin/env python3
"""Writes the seed corpora: real inputs of each fuzz target, in the byte
layout the target reads (see the target's source). Run from fuzz/."""
import os
import struct

def write(target, name, data):
    d = os.path.join("corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))

# Settings files: the defaults, a monochrome set, customised colours, one
# damaged value, one cut short, one with a Ctrl-Z, one with LF line ends.
settings = {
    "defaults": '"C","I","T",3,15,0,11,1,1,7,0,28,26,0,15,0,"D","Y","Y"\r\n',
    "monochrome": '"M","L","S",7,15,0,15,0,0,7,0,23,23,0,15,0,"D","N","N"\r\n',
    "custom_colours": '"C","II","T",14,10,4,12,4,2,3,15,28,26,0,11,0,"D","Y","N"\r\n',
    "damaged_colour": '"C","I","T",3,x,0,11,1,1,7,0,28,26,0,15,0,"D","Y","Y"\r\n',
    "short": '"C","I","T",3,15,0,11\r\n',
    "ctrl_z": '"C","I","T",3,15,0,11,1,1,7,0,28,26,0,15,0,"D","Y","Y"\r\n\x1a',
    "lf_only": '"C","I","T",3,15,0,11,1,1,7,0,28,26,0,15,0,"D","Y","Y"\n',
    "same_colours": '"C","I","T",1,1,1,1,1,1,1,1,1,1,1,1,0,"D","Y","Y"\r\n',
    # A menu background just below 1 and a blinking colour just below a
    # half: their file form (15 digits) rounds them up.
    "colours_near_a_half": '"C","I","T",3,15,0,11,1,1,.99999999999999990,0,28,.4999999999999999542,0,15,0,"D","Y","Y"\r\n',
}
for name, text in settings.items():
    write("settings_reader_fuzz", name, text)

# Loan files as the program writes them.
loans = {
    "typical": '"Home Loan","M",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,12,1,2056,12,1,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n',
    "full": '"Smith, House","S",150000,15.5,8.875,123456.78,12,1510.5,12,1,2026,1,1,2027,6,1,2042,'
            '6,13,1000.25,50,2500,3,0,.25,-7,1.5D+20,0,0,0,0,123456789.012345\r\n',
    "weekly": '"Car","M",20000,5,7,20000,52,91.22,0,0,0,1,4,2027,12,27,2031,12,1,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n',
    "empty_new": '"","",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n',
    "out_of_range": '"Home Loan","M",100000,30,10,100000,13,877.57,0,0,0,1,1,2027,12,1,2056,12,1,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n',
    # The largest double in a reserved value: its 15-digit form rounded up
    # would lie beyond the largest double, and the saved file would not open.
    "largest_reserved": '"Home Loan","M",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,12,1,2056,12,1,0,0,0,0,0,'
                        '1.7976931348623157e308,0,0,0,0,0,0,0\r\n',
}
for name, text in loans.items():
    write("loan_file_reader_fuzz", name, text)
# Values as doubles in a typical line (first byte 0): the largest double in
# value 25, the smallest in value 26, a rate with many digits in value 5.
write("loan_file_reader_fuzz", "values_largest_smallest",
      b"\x00" + bytes([24]) + struct.pack("<d", 1.7976931348623157e308) + bytes([25]) + struct.pack("<d", 5e-324)
      + bytes([4]) + struct.pack("<d", 7.123456789012345))

# Terminal input: first byte odd for a UTF-8 terminal, then what it sends.
keys = {
    "typed_amount": b"\x01100000\r30\r10\r",
    "arrows_csi": b"\x01\x1b[A\x1b[B\x1b[C\x1b[D",
    "arrows_ss3": b"\x01\x1bOA\x1bOB\x1bOH\x1bOF",
    "function_keys": b"\x01\x1bOP\x1b[11~\x1b[21~\x1b[[A\x1b[24~",
    "modified": b"\x01\x1b[1;5C\x1b[1;2A\x1b[3;3~\x1bO5P",
    "del_backspace": b"\x01\x1b[3~\x7f\x08",
    "utf8_text": "\x01Caf\u00e9 \u00bd \u2592".encode("utf-8"),
    # A paste holding the bytes of signals, a window title and a long string.
    "paste_with_escapes": b"\x01\x1b[200~ab\x03\x1a\x1b]0;x\x07cd\x1bP" + b"q" * 300 + b"\x1b\\ef\x1b[201~g",
    "latin1_text": b"\x00Caf\xe9 \xbd",
    "alt_letters": b"\x01\x1bx\x1bE\x1b\x1b",
    "keypad": b"\x01\x1bOp\x1bOq\x1bOM\x1bOn",
    "lone_esc_then_digit": b"\x01\x1b1",
    "unfinished": b"\x01\x1b[1;",
}
for name, data in keys.items():
    write("key_decoder_fuzz", name, data)

# Pictures: first byte 0 (a raw picture), the picture with its length,
# the number of values, then each value: a kind byte (odd: text) and, for a
# number, a form byte (0 integer, 1 single, 2 double) and its bytes.
def number(value, form):
    if form == 0:
        return b"\x00\x00" + struct.pack("<h", value)
    if form == 1:
        return b"\x00\x01" + struct.pack("<f", value)
    return b"\x00\x02" + struct.pack("<d", value)

def text(t):
    b = t.encode("latin-1")
    return b"\x01" + bytes([len(b)]) + b

def picture(p, *values):
    b = p.encode("latin-1")
    return b"\x00" + bytes([len(b)]) + b + bytes([len(values)]) + b"".join(values)

pictures = {
    "money": picture("$$####,#######.##", number(100000.0, 2)),
    "payment": picture("$$######,###.##", number(877.57, 2)),
    "date": picture("##/##/####", number(1.0, 1), number(1.0, 1), number(2027.0, 1)),
    "year_line": picture("##########,###.## ", number(99581.88, 2)),
    "totals": picture("####  PAYMENTS       $$#######,#####.##  $$#######,#####.##    INTEREST EXPENSE",
                      number(360, 0), number(315925.20, 2), number(215925.20, 2)),
    "years_months": picture(" ###yr ##mo ", number(29.0, 1), number(11.0, 1)),
    "rate": picture("###################.####", number(10.0, 2)),
    "negative_overflow": picture("##", number(-12.0, 1)),
    "text_field": picture("Loan \\    \\ end", text("Home Loan")),
    "wrong_kind": picture("####", text("x")),
    "no_field": picture("LOAN", number(1.0, 2)),
    "repeated": picture("## ", number(1.0, 1), number(2.0, 1), number(3.0, 1)),
    "huge": picture("#####.##", number(1e300, 2)),
}
for name, data in pictures.items():
    write("picture_format_fuzz", name, data)

# Printer streams as the printed reports send them: text lines, box
# characters, dot-matrix bit images, PCL raster graphics and moves, and
# streams that are cut short.
streams = {
    "text_report": b"                         L O A N   C H A R T\r\n\r\n  YEAR    BEGIN BALANCE    PRINCIPAL    INTEREST\r\n"
                   b"     1       100,000.00       554.60    9,975.72\r\n\x0c",
    "box_chars": "\u2554\u2550\u2557\r\n\u2551 x \u2551\r\n\u255a\u2550\u255d\r\n".encode("cp437") + b"\x0c",
    "escL_bars": b"Principal \x1bL\x10\x00" + bytes([0xFF] * 16) + b"\r\n\x1bK\x04\x00\x81\x42\x24\x18\r\n",
    "pcl_raster": b"\x1b*t75R\x1b&a+10h-5V\x1b*r1A\x1b*b4W\xff\x00\xff\x0f\x1b*b4W\xf0\xf0\xf0\xf0\x1b*rB\r\n",
    "pcl_moves": b"\x1b&a10C\x1b&a5RX\x1b*p300x600YY\x1b*b2Y\r\n",
    "tabs_backspace": b"a\tb\tc\x08\x08d\r\n" + b"x" * 90 + b"\r\n",
    "many_lines": b"line\r\n" * 70,
    "cut_short": b"\x1bL\xff\x10abc",
    # A raster row from the right margin: its last dots run off the sheet.
    "raster_past_the_edge": b"\x1b*t75R\x1b&a80C\x1b*r1A\x1b*b6W\xff\xff\xff\xff\xff\xff\x1b*rB",
}
for name, data in streams.items():
    write("printer_stream_fuzz", name, data)
# The same streams behind the PDF writer, read in pieces of 8 bytes (first byte 7).
for name, data in streams.items():
    write("printer_stream_pdf_fuzz", name, b"\x07" + data)

# The report pipeline: a first byte (bits 0-1 the printer kind: I, II, L;
# bit 2 the printed reports too), then a loan file. Loans of every kind the
# reports treat apart: monthly, weekly, a balloon, simple interest, each
# extra payment, and a payment below the interest.
pipeline_loans = {
    "typical": '"Home Loan","M",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n',
    "weekly": '"Car","M",20000,5,7,20000,52,91.22,0,0,0,1,4,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n',
    "balloon": '"Shop","M",200000,30,8,200000,12,1500,0,0,0,1,1,2027,1,1,2037,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n',
    "simple": '"Note","S",50000,10,9,50000,12,633.38,1,15,2027,2,15,2027,0,0,0,6,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n',
    "extras": '"Home Loan","M",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,0,0,0,12,1,5000,100,1000,6,0,0,0,0,0,0,0,0,0\r\n',
    "below_interest": '"Deep","M",100000,30,10,100000,12,800,0,0,0,1,1,2027,12,1,2056,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n',
}
for i, (name, text) in enumerate(pipeline_loans.items()):
    kind = i % 3
    write("report_pipeline_fuzz", name, bytes([kind]) + text.encode("latin-1"))
    write("report_pipeline_fuzz", name + "_printed", bytes([4 | kind]) + text.encode("latin-1"))
# A balance grown past its pictures, printed on the letter-quality printer:
# its totals run past the 80th column behind the overflow mark.
write("report_pipeline_fuzz", "overflow_marks_printed",
      bytes([4 | 2]) + b'"Deep","M",100000,30,50,100000,12,800,0,0,0,1,1,2027,12,1,2056,11,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n')

# A loan whose own name reads like a figure that is not a number: the
# printed report shows the name, which is the user's text, not a figure.
write("report_pipeline_fuzz", "name_like_inf_printed",
      bytes([4 | 2]) + b'"Not\'\'\'\'\'\'\'\'\'\'INF","M",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,12,1,2056,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n')

# Command lines: the arguments cut at NUL bytes, as a shell would pass them.
command_lines = {
    "none": [],
    "help": ["--help"],
    "version": ["--version"],
    "report_csv": ["report", "--format", "csv", "--report", "schedule", "-o", "out.csv", "HOME.LPF"],
    "report_pdf": ["report", "--format", "pdf", "--printer", "II", "--date", "July 4, 2027", "-o", "a.pdf", "A.LPF", "B.LPF"],
    "report_bad_format": ["report", "--format", "xls", "HOME.LPF"],
    "render": ["render", "-o", "out.pdf", "LPT1.PRN"],
    "render_help": ["render", "--help"],
    "unknown": ["frobnicate", "--x=1", "--", "-"],
    # An empty word, then bytes of no UTF-8 character and C1 controls (0x98
    # starts a string on an 8-bit terminal): the usage line must show them
    # escaped. The input a fuzzer left behind, kept as a seed.
    "control_bytes": ["", "\x98\x18&X\x18\x186\x01X\xff\xff\xff\xff\xff\xff\xff\xef\xff\xeb"],
    "mistyped": ["shwo", "HOME.LPF"],
    "mistyped_option": ["report", "--formt", "csv", "HOME.LPF"],
}
for name, words in command_lines.items():
    write("command_line_fuzz", name, b"\x00".join(w.encode("latin-1") for w in words))

# Events files: every kind and term, comments, CR LF, a history, an
# adjustable rate with its index, and one bad line.
events = {
    "every_kind": "# the loan's life\n"
                  "fee 450 appraisal\npoints 1.25 financed\nadvanced 2026-12-01\n"
                  "arm 5 12 2 2 5 2.75\n"
                  "2027-01-01 paid 877.57\n2027-02-01 paid 900\n"
                  "2027-06-15 extra 5,000 recast   # bonus\n"
                  "2028-01-01 rate 8 keep-payment\n2028-06-01 payment 950\n"
                  "2029-03-01 skip\n2030-01-01 interest-only 2030-12-31\n"
                  "2031-06-01 index 4.5%\n2032-01-01 rate 0\n",
    "crlf_history": "2027-01-10 paid 429.60\r\n2027-02-12 paid 300\r\n2027-03-08 paid 600\r\n",
    "weekly_extras": "2027-01-04 extra 1000\n2027-03-01 extra $2,500.00 recast\n2028-01-03 skip\n",
    "worst_case_arm": "arm 5 12 2 2 5 2.75\n2031-12-01 index 6\n",
    "bad_line": "2027-06-15 extra\n",
    "no_line_end": "2027-06-15 rate 6.25%",
}
for name, text in events.items():
    write("events_file_fuzz", name, text)

# apr's arguments: the worked examples of Appendix J as typed, a unit period
# first where the dates do not tell it, and a refused one.
aprs = {
    "monthly": ["5000@1978-01-10", "24x230@1978-02-10"],
    "odd_first_period": ["6,000@1978-02-10", "36x200@1978-04-01"],
    "semimonthly": ["semimonth", "5000@1978-02-23", "24x219.17@1978-03-01"],
    "quarterly": ["quarter", "10000.00@1978-05-23", "40x385@1978-10-01"],
    "weekly": ["week", "500@1978-03-20", "30x17.60@1978-04-21"],
    "larger_first": ["5000@1978-01-10", "250@1978-02-10", "23x230@1978-03-10"],
    "single_payment": ["1000@1978-01-03", "1080@1978-09-15"],
    "bad_date": ["5000@1978-01-10", "24x230@1978-02-30"],
    # Nothing paid back for decades: the discount factor near -100 % underflows.
    "zero_payments_for_decades": ["week", "500@1977-03-20", "1703x000@1978-01-11"],
}
for name, words in aprs.items():
    write("apr_fuzz", name, b"\x00".join(w.encode("latin-1") for w in words))
