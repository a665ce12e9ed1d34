%!PS-Adobe-2.0 EPSF-2.0
%%BoundingBox: 0  0   842  595
%%Pages:   1
%%Title:   DIR/plot_mixed.cps
%%Creator: VORLIN Tarsel[LINUX BUILT]      USER
%%CreationDate: DATE
%%EndComments
%%EndProlog
%%Page:    1 1
%%BeginPageSetup
/setpagedevice where { pop 1 dict dup /PageSize [842 595] put setpagedevice } if
%%EndPageSetup
/reencsmalldict 12 dict def
/reEncodeSmall
 {reencsmalldict begin
  /newcodesandnames exch def
  /newfontname exch def
  /basefontname exch def
  /basefontdict basefontname findfont def
  /newfont basefontdict maxlength dict def
  basefontdict
   {exch dup /FID ne
 {dup /Encoding eq
  {exch dup length array copy
  newfont 3 1 roll put}
  {exch newfont 3 1 roll put}
  ifelse}
 {pop pop}
 ifelse
   } forall
  newfont /FontName newfontname put
  newcodesandnames aload pop
   newcodesandnames length 2 idiv
  {newfont /Encoding get 3 1 roll put}
   repeat
 newfontname newfont definefont pop
 end} def
/scandvec[
  8#241  /exclamdown       8#242  /cent             8#243  /sterling         8#250  /currency         8#245  /yen              8#247  /section          8#310  /dieresis
  8#343  /ordfeminine      8#253  /guillemotleft    8#261  /endash           8#302  /acute            8#266  /paragraph        8#267  /bullet           8#270  /quotesinglbase
  8#273  /guillemotright   8#277  /questiondown     8#323  /Agrave           8#320  /Aacute           8#321  /Acircumflex      8#325  /Atilde           8#322  /Adieresis
  8#324  /Aring            8#341  /AE               8#326  /Ccedilla         8#332  /Egrave           8#327  /Eacute           8#330  /Ecircumflex      8#331  /Edieresis        8#336  /Igrave
  8#333  /Iacute           8#334  /Icircumflex      8#335  /Idieresis        8#337  /Ntilde           8#345  /Ograve           8#340  /Oacute           8#342  /Ocircumflex      8#346  /Otilde
  8#344  /Odieresis        8#351  /Oslash           8#357  /Ugrave           8#354  /Uacute           8#355  /Ucircumflex      8#356  /Udieresis        8#373  /germandbls       8#367  /agrave
  8#363  /aacute           8#364  /acircumflex      8#375  /atilde           8#366  /adieresis        8#374  /aring            8#361  /ae
  8#376  /ccedilla         8#201  /egrave           8#377  /eacute           8#177  /ecircumflex      8#200  /edieresis        8#205  /igrave           8#202  /iacute           8#203  /icircumflex
  8#204  /idieresis        8#206  /ntilde           8#212  /ograve           8#207  /oacute           8#210  /ocircumflex      8#213  /otilde           8#211  /odieresis        8#371  /oslash
  8#220  /ugrave           8#215  /uacute           8#216  /ucircumflex      8#217  /udieresis        8#221  /ydieresis        8#317  /caron
        ] def
9 dict dup begin
/FontType 3 def
/FontMatrix [1 0 0 1 0 0] def
/FontBBox [1.28 1.2 -0.16 -0.24] def
/Encoding 256 array def
0 1 255 {Encoding exch /.notdef put} for
Encoding
dup 97 /a put  dup 105 /i put  dup 115 /s put
dup 98 /b put  dup 108 /l put  dup 116 /t put
dup 99 /c put  dup 109 /m put  dup 117 /u put
dup 100 /d put  dup 110 /n put  dup 118 /v put
dup 101 /e put  dup 111 /o put  dup 119 /w put
dup 102 /f put  dup 112 /p put  dup 120 /x put
dup 103 /g put  dup 113 /q put  dup 121 /y put
dup 104 /h put  dup 114 /r put  122 /z put
/BuildChar
 {0 begin
  /char exch def
  /fontdict exch def
  /charname fontdict /Encoding get char get def
  /charinfo fontdict /CharData get charname get def
  /wx charinfo 0 get def
  /charbbox charinfo 1 4 getinterval def
  wx 0 charbbox aload pop setcachedevice
  charinfo 5 get charinfo 6 get true
  fontdict /imagemaskmatrix get
  dup 4 charinfo 7 get put
  dup 5 charinfo 8 get put
  charinfo 9 1 getinterval cvx
  imagemask
  end
 } def
/BuildChar load 0 6 dict put
/imagemaskmatrix [25 0 0 -25 0 0]def
/CharData 25 dict def
CharData begin
/a [.64 .04 0 .56 .56 13 14 -1.5 13.5
<02000200070007000F800F801FC01FC03FE03FE07FF07FF0FFF87FF0> ] def
/b [.64 .04 0 .56 0.76 13 19 -1.5 18.5
<020002000500088008800880104020202020202040108008FFF8020002000200020002000200> ] def
/c [.64 .04 0 .56 0.76 13 19 -1.5 18.5
<FFF80200020002F8028802880288028802F8020002F8028802880288028802F8020002000200> ] def
/d [.64 .04 0 .56 0.76 13 19 -1.5 18.5
<0F800880888848903FE00A800700020002000200020002000200050008800880104020204010> ] def
/e [.64 .04 0.2 .56 .76 13 14 -1.5 18.5
<7FF04010401040104010401040104010401040107FF0000000000000> ] def
/f [.64 .04 0 .56 0.76 13 19 -1.5 18.5
<FFF8FFF8FFF8FFF8FFF8FFF8FFF8FFF8FFF8FFF8FFF8FFF8FFF8FFF8FFF8FFF8FFF8FFF8FFF8> ] def
/g [.2 .04 0 .12 .76 2 19 -1.5 18.5
<C0C0C0C0C0C0C0C0000000C0C0C0C0C0C0C0C0> ] def
/h [.64 .04 0 .56 .76 13 19 -1.5 18.5
<00000000FFF00010001000100010000000000000000000000000000000000000000000000000> ] def
/i [.64 .04 0 .56 .76 13 19 -1.5 18.5
<0000FFF800000000000000000000000000000000000000000000000000000000000000000000> ] def
/l [.64 .04 0.2 .56 .76 13 14 -1.5 18.5
<0E0002000E0008000E00000000000000000000000000000000000000> ] def
/m [.64 .04 0.2 .56 .76 13 14 -1.5 18.5
<0E0002000E0002000E00000000000000000000000000000000000000> ] def
/n [.64 .04 0.2 .56 .76 13 14 -1.5 18.5
<04000C00040004000E00000000000000000000000000000000000000> ] def
/o [.64 .04 0.2 .56 .76 13 14 -1.5 18.5
<0F800880088008800F8000001FC00000000000000000000000000000> ] def
/p [.64 .04 0 .56 .76 13 19 -1.5 18.5
<001000204020C04040404080E080010001000200040004000850085010701010201020004000> ] def
/r [.64 .04 0 .56 .76 13 19 -1.5 18.5
<001000204020C04040404080E080010001000200040004000870081010701040207020004000> ] def
/s [.64 .04 0 .56 .76 13 19 -1.5 18.5
<00100020E0202040E0402080E080010001000200040004000850085010701010201020004000> ] def
/t [.64 .04 0 .56 .76 13 19 -1.5 18.5
<3F8020402020202020102010201020102010FC10201020102010201020102020202020403F80> ] def
/u [.64 .04 0 .56 .56 13 14 -1.5 13.5
<00004010202010400880050002000500088010402020401000000000> ] def
/v [.64 .04 0 .56 .92 13 23 -1.5 22.5
<01000080004000008008401040102020104010400880050005000200020002000200020002000200020002000200> ] def
/w [.64 .04 0 .56 .76 13 19 -1.5 18.5
<20002000200020003FE020202020202020202020202020203FE0200020002000200020002000> ] def
/y [.64 .04 0 .56 .76 13 19 -1.5 18.5
<0A0005000280000000000000000000003FE0002004200B2010E02020102010200820082007E0> ] def
/z [0.64 0.04 0 0.56 0.56 13 14 -1.5 13.5
<00000000070007000000000000007FF0000000000000070007000000> ] def
/x [.48 0 -.16 .44 .76 11 22 -.5 17.5
<02000100008000000000802080204040404020802080110011000A000A000600040004000800080010001000> ] def
/q [.64 .04 0 .56 .76 13 19 -1.5 18.5
<2000200020002000200020003FE02020202020202020202020203FE020002000200020002000> ] def
/.notdef [.24 0 0 0 0 1 1  0 0 <> ] def
end
/UniqueID 2 def
end
/ellipsedict 8 dict def
ellipsedict /mtrx matrix put
/ellipse
 {ellipsedict begin
  /endangle exch def
  /startangle exch def
  /yrad exch def
  /xrad exch def
  /y exch def
  /x exch def
  /savematrix mtrx currentmatrix def
  x y translate
  xrad yrad scale
  0 0 1 startangle endangle arc
  savematrix setmatrix
  end
 } def
10 dict dup begin
/FontType 3 def
/FontMatrix [0.001 0 0 0.001 0 0] def
/FontBBox [50 -200 760 700] def
/Encoding 256 array def
0 1 255 {Encoding exch /.notdef put} for
Encoding
dup (a) 0 get /smallbullet put  dup (b) 0 get /mediumbullet put  dup (c) 0 get /largebullet put
dup (d) 0 get /openbox put  dup (e) 0 get /triangle put  dup (f) 0 get /tree put
dup (g) 0 get /man put  dup (h) 0 get /powertwo put  dup (i) 0 get /powertree put
dup (j) 0 get /powerone put  dup (k) 0 get /powerzero put  dup (l) 0 get /quarter put
dup (m) 0 get /half put  dup (n) 0 get /treequart put  dup (o) 0 get /dstripe put
dup (p) 0 get /alef put  dup (q) 0 get /Ygrave put  dup (r) 0 get /karp put
dup (s) 0 get /akap put  dup (t) 0 get /ygrave put  (u) 0 get /karP put
/Metrics 22 dict def
Metrics begin
/.notdef 0 def
/smallbullet 400 def
/mediumbullet 520 def
/largebullet 640 def
/openbox 820 def
/triangle 820 def
/tree 650 def
/man 650 def
/powertwo 640 def
/powertree 640 def
/powerone 640 def
/powerzero 640 def
/quarter 640 def
/half 640 def
/treequart 640 def
/dstripe 830 def
/alef 650 def
/Ygrave 780 def
/karp 640 def
/akap 640 def
/ygrave 640 def
/karP 640 def
end
/BBox 22 dict def
BBox begin
/.notdef [0 0 0 0] def
/smallbullet [50 200 350 500] def
/mediumbullet [50 150 450 550] def
/largebullet [50 100 550 600] def
/openbox [60 0 760 700] def
/triangle [0 0 760 700] def
/tree [40 0 570 720] def
/man [40 0 570 720] def
/powertwo [50 0 550 700] def
/powertree [50 0 550 700] def
/powerone [50 0 550 700] def
/powerzero [50 0 550 700] def
/quarter [50 0 550 700] def
/half [50 0 550 700] def
/treequart [50 0 550 700] def
/dstripe [50 0 780 720] def
/alef [54 0 570 550] def
/Ygrave [50 0 700 963] def
/karp [60 0 550 720] def
/akap [50 0 550 700] def
/ygrave [50 -200 550 700] def
/karP [60 0 550 720] def
end
/CharacterDefs 22 dict def
CharacterDefs begin
/.notdef {} def
/smallbullet
 { newpath
   200 350 150 0 360        arc
   closepath fill
 } def
/mediumbullet
 { newpath
   250 350 200 0 360        arc
   closepath fill
 } def
/largebullet
 { newpath
   300 350 250 0 360        arc
   closepath fill
 } def
/openbox
 { newpath
   90 30 moveto
   90 670 lineto
   730 670 lineto
   730 30 lineto
   closepath
   60 setlinewidth stroke
 } def
/triangle
 { newpath
   0 0 moveto
   760 0 lineto
   380 550 lineto
   0 0 lineto
   closepath fill
 } def
/tree
 { newpath
   300 0 moveto
   300 230 lineto
   520 230 lineto
   300 660 lineto
   80 230 lineto
   300 230 lineto
   closepath
   80 setlinewidth stroke
 } def
/man
 { newpath
   80 30 moveto
   300 230 lineto
   520 30 lineto
   300 230 moveto
   300 510 lineto
   385 595 moveto
   300 595 85 0 360 arc
   300 350 moveto
   520 500 lineto
   300 350 moveto
   80 500 lineto
   80 30 moveto closepath
   80 setlinewidth stroke
 } def
/powertwo
 { newpath
   550 350 moveto
   300 350 lineto
   300 360 lineto
   520 550 lineto
   520 560 lineto
   410 560 110 0 180 arc
   550 350 moveto closepath
   60 setlinewidth stroke
 } def
/powertree
 { newpath
   410 585 85 180 -60 arcn
   410 435 85 60 180 arcn
   60 setlinewidth stroke
 } def
/powerone
 { newpath
   300 350 moveto
   550 350 lineto
   425 350 moveto
   425 670 lineto
   320 570 lineto
   300 350 moveto closepath
   60 setlinewidth stroke
 } def
/powerzero
 { newpath
   410 560 110 0 360 arc
   270 350 moveto
   520 350 lineto
   60 setlinewidth stroke
 } def
/quarter
 { newpath
   80 100 moveto
   520 650 lineto
   100 370 moveto
   280 370 lineto
   205 370 moveto
   205 670 lineto
   100 570 lineto
   410 0 moveto
   410 370 lineto
   230 160 lineto
   230 120 lineto
   465 120 lineto
   80 100 moveto closepath
   60 setlinewidth stroke
 } def
/half
 { newpath
   80 100 moveto
   520 650 lineto
   100 370 moveto
   280 370 lineto
   205 370 moveto
   205 670 lineto
   100 570 lineto
   520 0 moveto
   340 0 lineto
   340 20 lineto
   520 210 lineto
   520 230 lineto
   430 230 90 0 180 arc
   80 100 moveto closepath
   60 setlinewidth stroke
 } def
/treequart
 { newpath
   140 585 85 180 -60 arcn
   140 435 85 60 180 arcn
   80 100 moveto
   520 650 lineto
   410 0 moveto
   410 370 lineto
   230 160 lineto
   230 120 lineto
   465 120 lineto
   60 setlinewidth stroke
 } def
/dstripe
 { newpath
   150 40 moveto
   410 40 lineto
   410 360 280 320 -90 90 ellipse
   150 680 lineto
   150 0 lineto
   90 355 moveto
   210 355 lineto
   150 0 moveto closepath
   80 setlinewidth stroke
 } def
/alef
 { newpath
   80 0 moveto
   80 130 lineto
   520 420 lineto
   520 550 lineto
   80 550 moveto
   80 420 lineto
   520 130 lineto
   520 0 lineto
   80 0 moveto closepath
   80 setlinewidth stroke
 } def
/Ygrave
 { newpath
   367 0 moveto
   367 350 lineto
   90 690 lineto
   367 350 moveto
   644 690 lineto
   367 0 moveto closepath
   80 setlinewidth stroke
   newpath
   291 788 moveto
   400 953 lineto
   502 953 lineto
   348 788 lineto
   closepath fill
 } def
/karp
 { newpath
   287 440 100 150 -150 150 ellipse
   200 0 moveto
   200 680 lineto
   100 680 moveto
   300 680 lineto
   200 0 moveto closepath
   80 setlinewidth stroke
 } def
/akap
 { newpath
   550 100 105 -90 -180 arcn
   444 100 moveto
   444 444 lineto
   289 394 167 133 30 180 ellipse
   444 333 moveto
   217 139 111 110 270 arc
   272 211 184 270 340 arc
   80 setlinewidth stroke
   newpath
   244 600 moveto
   300 600 lineto
   410 700 lineto
   308 700 lineto
   closepath fill
   newpath
   244 600 moveto
   300 600 lineto
   236 700 lineto
   134 700 lineto
   closepath fill
 } def
/ygrave
 { newpath
   244 600 moveto
   300 600 lineto
   410 710 lineto
   308 710 lineto
   closepath fill
   newpath
   80 520 moveto
   300 0 lineto
   520 520 lineto
   300 0 moveto
   185 -90 70 -30 -150 arcn
   80 250 moveto closepath
   80 setlinewidth stroke
 } def
/karP
 { newpath
   287 400 100 170 -150 150 ellipse
   200 0 moveto
   200 680 lineto
   100 680 moveto
   300 680 lineto
   200 0 moveto closepath
   80 setlinewidth stroke
 } def
end
/BuildChar
 {0 begin
  /char exch def
  /fontdict exch def
  /charname fontdict /Encoding get char get def
  fontdict begin
  Metrics charname get 0
  BBox charname get aload pop
  setcachedevice
  CharacterDefs charname get exec
  end
  end
 } def
/BuildChar load 0 3 dict put
/UniqueID 1 def
end
/AnalyticFont exch definefont pop
/AnalFont {/AnalyticFont findfont exch scalefont setfont } def
/Bitf exch definefont pop
/BitSymb {/Bitf findfont exch scalefont setfont} def
/Times-BoldItalic /Times-BI scandvec  reEncodeSmall
/Helvetica /T-Helvetica scandvec  reEncodeSmall
/Helvetica-Bold /B-Helvetica scandvec  reEncodeSmall
/Courier-Bold /T-Courier scandvec  reEncodeSmall
/Symb {/Symbol findfont exch scalefont setfont}def
/Time {/Times-BI findfont exch scalefont setfont}def
/Thel {/T-Helvetica findfont exch scalefont setfont}def
/Tcou {/T-Courier findfont exch scalefont setfont}def
/Bhel {/B-Helvetica findfont exch scalefont setfont}def
/fn25 {/T-Helvetica findfont    25.0000 scalefont} def/fn35 {/T-Helvetica findfont    38.5000 scalefont} def
/fn50 {/T-Helvetica findfont    65.0000 scalefont} def
/shw25 {fn25 setfont show} def
/shw35 {fn35 setfont show} def
/shw50 {fn50 setfont show} def
/csn {closepath stroke newpath}def /rcsn {0 0 rmoveto closepath stroke newpath}def
/solid   {[] 0   setdash}def
/dashed  {[4 1] 0 setdash}def
/dotted  {[1 1] 0 setdash}def
/dashdotted  {[10 1 1 1] 0 setdash}def
/dashdotdotted  {[9 1 1 1 1 1] 0 setdash}def
            0   0 translate     2.8346      2.8346 scale
0.0 0 translate     0.0000 rotate     1.0000     1.0000 scale
% scaling for DIN A4: 210.0 0 translate     0.0000 rotate     1.0000     1.0000 scale
    1   setlinejoin
    1   setlinecap
 [] 0   setdash newpath
 save
 csn  0  0  moveto         298.0000    0  lineto
        298.0000    211.0000     lineto   0      211.0000  lineto
      0  0  lineto
 closepath    clip    1.0 1.0 1.0   setrgbcolor     stroke    0.0  0.0  0.0 setrgbcolor
csn 0 setlinewidth 
   25.0000   105.1960 moveto    25.8040   106.0000 lineto
   25.0000    93.8823 moveto    37.1177   106.0000 lineto
   25.0000    82.5685 moveto    48.4315   106.0000 lineto
   25.0000    71.2548 moveto    59.7452   106.0000 lineto
   25.0000    59.9411 moveto    71.0589   106.0000 lineto
   25.0000    48.6274 moveto    82.3726   106.0000 lineto
   25.0000    37.3137 moveto    49.5548    61.8685 lineto
   69.1117    81.4254 moveto    93.6863   106.0000 lineto
   25.0000    26.0000 moveto    53.7061    54.7061 lineto
   76.2939    77.2939 moveto   105.0000   106.0000 lineto
   36.3137    26.0000 moveto    60.8883    50.5746 lineto
   80.4452    70.1315 moveto   105.0000    94.6863 lineto
   47.6274    26.0000 moveto   105.0000    83.3726 lineto
   58.9411    26.0000 moveto   105.0000    72.0589 lineto
   70.2548    26.0000 moveto   105.0000    60.7452 lineto
   81.5685    26.0000 moveto   105.0000    49.4315 lineto
   92.8823    26.0000 moveto   105.0000    38.1177 lineto
  104.1960    26.0000 moveto   105.0000    26.8040 lineto
rcsn 0.5 setlinewidth 
    5.0000     6.0000 moveto   205.0000     6.0000 lineto
rcsn dashed csn 0.25 setlinewidth csn     0   setlinecap

    5.0000   186.0000 moveto   185.0000   196.0000 lineto
rcsn dashdotted csn 0.35 setlinewidth 
   15.0000    16.0000 moveto   195.0000   126.0000 lineto
rcsn solid csn 0.5 setlinewidth csn     1   setlinecap

   81.0000    66.0000 moveto    65.0000    66.0000    16.0000         0      360 arc
   25.0000    26.0000 moveto   105.0000    26.0000 lineto
  105.0000    26.0000 moveto   105.0000   106.0000 lineto
  105.0000   106.0000 moveto    25.0000   106.0000 lineto
   25.0000   106.0000 moveto    25.0000    26.0000 lineto
rcsn dashdotted csn 0.25 setlinewidth csn     0   setlinecap

  165.0000    86.0000 moveto   128.0000    86.0000 lineto
  165.0000    86.0000 moveto   202.0000    86.0000 lineto
  165.0000    86.0000 moveto   165.0000    49.0000 lineto
  165.0000    86.0000 moveto   165.0000   123.0000 lineto
rcsn solid csn 0.5 setlinewidth csn     1   setlinecap

  195.0000    86.0000 moveto   165.0000    86.0000    30.0000         0      360 arc
  165.0000   166.0000 moveto   145.0000   161.5000    20.5000    12.6804   167.3196 arc 0 0 rmoveto
rcsn    99.6410   176.0000 moveto
   99.1744   176.6369 lineto    98.5615   177.1854 lineto    97.8049   177.6431 lineto    96.9077   178.0082 lineto 
   95.8740   178.2791 lineto    94.7080   178.4546 lineto    93.4149   178.5339 lineto    92.0000   178.5167 lineto 
   90.4695   178.4030 lineto    88.8300   178.1935 lineto    87.0884   177.8889 lineto    85.2523   177.4906 lineto 
   83.3294   177.0003 lineto    81.3280   176.4200 lineto    79.2567   175.7523 lineto    77.1244   175.0000 lineto 
   74.9401   174.1663 lineto    72.7133   173.2549 lineto    70.4534   172.2696 lineto    68.1702   171.2146 lineto 
   65.8734   170.0944 lineto    63.5729   168.9139 lineto    61.2785   167.6781 lineto    59.0000   166.3923 lineto 
   56.7472   165.0620 lineto    54.5298   163.6929 lineto    52.3572   162.2908 lineto    50.2387   160.8618 lineto 
   48.1834   159.4120 lineto    46.2002   157.9476 lineto    44.2974   156.4748 lineto    42.4833   155.0000 lineto 
   40.7657   153.5295 lineto    39.1518   152.0695 lineto    37.6486   150.6264 lineto    36.2625   149.2063 lineto 
   34.9994   147.8153 lineto    33.8649   146.4594 lineto    32.8636   145.1443 lineto    32.0000   143.8756 lineto 
   31.2777   142.6589 lineto    30.6998   141.4994 lineto    30.2687   140.4019 lineto    29.9864   139.3712 lineto 
   29.8541   138.4117 lineto    29.8722   137.5276 lineto    30.0407   136.7225 lineto    30.3590   136.0000 lineto 
   30.8256   135.3631 lineto    31.4385   134.8146 lineto    32.1951   134.3569 lineto    33.0923   133.9918 lineto 
   34.1260   133.7209 lineto    35.2920   133.5454 lineto    36.5851   133.4661 lineto    38.0000   133.4833 lineto 
   39.5305   133.5970 lineto    41.1700   133.8065 lineto    42.9116   134.1111 lineto    44.7477   134.5094 lineto 
   46.6706   134.9997 lineto    48.6720   135.5800 lineto    50.7433   136.2477 lineto    52.8756   137.0000 lineto 
   55.0599   137.8337 lineto    57.2867   138.7451 lineto    59.5466   139.7304 lineto    61.8298   140.7854 lineto 
   64.1266   141.9056 lineto    66.4271   143.0861 lineto    68.7215   144.3219 lineto    71.0000   145.6077 lineto 
   73.2528   146.9380 lineto    75.4702   148.3071 lineto    77.6428   149.7092 lineto    79.7613   151.1382 lineto 
   81.8166   152.5880 lineto    83.7998   154.0524 lineto    85.7026   155.5252 lineto    87.5167   157.0000 lineto 
   89.2343   158.4705 lineto    90.8482   159.9305 lineto    92.3514   161.3736 lineto    93.7375   162.7937 lineto 
   95.0006   164.1847 lineto    96.1351   165.5406 lineto    97.1364   166.8557 lineto    98.0000   168.1244 lineto 
   98.7223   169.3411 lineto    99.3002   170.5006 lineto    99.7313   171.5981 lineto   100.0136   172.6288 lineto 
  100.1459   173.5883 lineto   100.1278   174.4724 lineto    99.9593   175.2775 lineto    99.6410   176.0000 lineto 
rcsn        1.000000   1.000000   1.000000 setrgbcolor 
csn   gsave
     124.7075      145.7075    moveto
     142.7905      145.7075    lineto       142.7905      150.6258    lineto       124.7075      150.6258    lineto       124.7075      145.7075    lineto  
closepath     1.000000   1.000000   1.000000 setrgbcolor  fill  grestore   csn
csn 0.433333 setlinewidth csn        0.000000   0.000000   0.000000 setrgbcolor 
  125.1733   149.1200 moveto   125.9967   146.0000 lineto
  125.9967   146.0000 moveto   126.9933   148.6000 lineto
  126.9933   148.6000 moveto   127.9900   146.0000 lineto
  127.9900   146.0000 moveto   128.8133   149.1200 lineto
  131.2400   147.0400 moveto   133.5800   147.0400 lineto
  131.2400   147.9933 moveto   133.5800   147.9933 lineto
  138.0867   146.0000 moveto   138.0867   150.3333 lineto
  138.0867   150.3333 moveto   136.2233   147.3000 lineto
  136.2233   147.3000 moveto   138.8233   147.3000 lineto
  141.8660   148.5025 moveto   140.8340   149.0983     1.1917   330.0000   160.0000 arc 0 0 rmoveto
  141.8660   148.5025 moveto   139.6423   146.0000 lineto
  139.6423   146.0000 moveto   142.0690   146.0000 lineto
0 0 rmoveto closepath stroke    restore    showpage
%%Trailer
