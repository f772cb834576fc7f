/* Incomplete or misplaced operators; += split by a space becomes two tokens. */
st.;
st.1;
ps->;
x += ;;
x + = y;
x = = y;
[x];
(struct S){1}
